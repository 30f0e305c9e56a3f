#pragma once

#include "platform/shell/Shell.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <memory>

namespace formsift {

// The workbooks of this platform: kept in memory, each with the one worksheet "Sheet1",
// written as .xlsx files by save, which, as a spreadsheet application would, does not
// replace a read-only file or one that another program has open (see
// checkWorkbookReplaceable). The shell opens a workbook for the user: its saved file, or a
// copy written to the temporary folder under a new name that says it is unsaved; earlier
// such copies that the user left alone go then.
std::unique_ptr<Spreadsheet> xlsxSpreadsheet(std::shared_ptr<Shell> shell);

} // namespace formsift
