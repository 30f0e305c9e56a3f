// Word over COM on Windows, WPS Office where Word is missing, as the .doc step's converter, and
// WMI's query for Word's processes before a deletion: the calls, in their order, written
// against late-bound automation (Automation.h), which COM's IDispatch gives (ComAutomation.h,
// ComDispatch.h), with the message filter that waits out a busy server (ComMessageFilter.h)
// and the local server whose processes end a hanging conversion (LocalServer.h). It may use
// platform/word, platform/processes and core/. Its entry point is comWordConverter below; the
// faces get it through platform/backends.

#pragma once

#include "platform/com/Automation.h"
#include "platform/word/DocxConverter.h"

#include <chrono>
#include <memory>

namespace formsift {

// Word over automation. Each .doc is converted when it is asked for, in a session of Word's of
// its own: the application object "Word.Application" or, where Word is not there, WPS Office's
// "KWPS.Application", then "WPS.Application", is started, runs invisible with its alerts off,
// opens the document read-only (Documents.Open), saves it as a .docx (SaveAs, format 12),
// closes it (Close) and quits (Quit). A
// conversion that takes longer than the time limit ends the processes that the start began,
// and fails the document. Asked whether Word still runs, it binds "winmgmts:" and asks WMI for
// the running processes of the executable that serves the class it started last, any user's:
// select * from Win32_Process where Name="WINWORD.EXE" until then. A .doc kept for them names
// "Word".
std::shared_ptr<DocxConverter> comWordConverter(std::shared_ptr<Automation> automation,
                                                std::chrono::milliseconds timeLimit);

} // namespace formsift
