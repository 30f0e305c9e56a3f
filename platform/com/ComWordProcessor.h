// Word over COM on Windows, WPS Office where Word is missing: late-bound dispatch
// (ComDispatch.h), the message filter that waits out a busy server, the local server whose
// processes end a hanging conversion, and the WMI query (WmiProcessQuery.h). It may use
// platform/word, platform/processes and core/. Its entry point is ComWordProcessor below;
// the faces get it through platform/backends.

#pragma once

#include "platform/processes/ProcessQuery.h"
#include "platform/word/WordProcessor.h"

#include <QString>
#include <chrono>
#include <mutex>

namespace formsift {

// Word over COM, late-bound through IDispatch: "Word.Application" or, where Word is not
// there, WPS Office's "KWPS.Application", then "WPS.Application". Word runs invisible with
// its alerts off; a conversion that takes longer than the limit ends the processes the
// application started, and the call waiting on them fails.
class ComWordProcessor : public WordProcessor {
public:
    explicit ComWordProcessor(std::chrono::milliseconds timeLimit) : limit_(timeLimit) {}

    std::unique_ptr<WordApplication> create(const QString &progId) override;

    // The executable registered as the local server of the class this object created last,
    // which the process query waits for in place of "WINWORD.EXE": WPS Office may serve
    // "Word.Application" itself, or stand in through its own classes. "WINWORD.EXE" until
    // a word processor is created.
    QString createdServer() const;

private:
    std::chrono::milliseconds limit_;
    mutable std::mutex serverGuard_;
    QString createdServer_ = wordProcessName;
};

} // namespace formsift
