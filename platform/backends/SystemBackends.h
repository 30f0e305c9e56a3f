// Where the window and formsift-cli get this system's backends (the spreadsheet and the .doc
// step's converter), and the sweep of what a killed run's converters left
// (LeftoverSweep.h). It may use every platform folder and core/, and is chosen for the
// system by CMake. Its entry points are the functions below.

#pragma once

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/word/DocxConverter.h"

#include <memory>

namespace formsift {

// The converter of the .doc step: LibreOffice on Linux; Word (or WPS Office) over COM, with
// WMI asked whether it still runs, on Windows.
std::shared_ptr<DocxConverter> systemDocxConverter();

// The spreadsheet of the summary: the .xlsx writer, whose workbooks left to the user open
// through the desktop's shell.
std::unique_ptr<Spreadsheet> systemSpreadsheet();

} // namespace formsift
