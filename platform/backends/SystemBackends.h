// Where the window and formsift-cli get this system's backends (the spreadsheet, the word
// processor and its process query), and the sweep of what a killed run's converters left
// (LeftoverSweep.h). It may use every platform folder and core/, and is chosen for the
// system by CMake. Its entry points are the functions below.

#pragma once

#include "platform/processes/ProcessQuery.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/word/WordProcessor.h"

#include <memory>

namespace formsift {

// The word processor of the .doc step and the process query that waits for it to end,
// made together: LibreOffice and the process table on Linux; Word (or WPS Office) over COM
// and WMI on Windows, where the query asks after the executable that serves the class this
// word processor created.
struct WordBackends {
    std::shared_ptr<WordProcessor> word;
    std::shared_ptr<ProcessQuery> processes;
};
WordBackends systemWordBackends();

// The spreadsheet of the summary: the .xlsx writer, whose workbooks left to the user open
// through the desktop's shell.
std::unique_ptr<Spreadsheet> systemSpreadsheet();

} // namespace formsift
