#pragma once

#include "platform/shell/Shell.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <memory>

namespace formsift {

// The spreadsheet of this platform: workbooks kept in memory, each with the one worksheet
// "Sheet1", written as .xlsx files by saveAs, which, as a spreadsheet application would,
// does not replace a read-only file or one that another program has open (see
// checkWorkbookReplaceable). An application released visible and not quit leaves its
// workbooks to the user: the shell opens each one, the saved file when nothing changed
// since it was saved, otherwise a copy written to the temporary folder under a new name
// that says it is unsaved; earlier such copies that the user left alone go then.
std::unique_ptr<SpreadsheetLauncher> xlsxSpreadsheet(std::shared_ptr<Shell> shell);

} // namespace formsift
