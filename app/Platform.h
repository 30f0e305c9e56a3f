#pragma once

#include "app/Dialogs.h"
#include "convert/Clock.h"
#include "platform/backends/SystemBackends.h"
#include "platform/shell/DesktopShell.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/word/DocxConverter.h"
#include "summary/SummaryRun.h"

#include <memory>

namespace formsift {

// What the window reaches outside itself. Every member starts as the real one; a test
// replaces those it answers itself. The spreadsheet hands the workbooks it leaves to the
// user to the desktop's own shell, not to `shell`: a test that replaces the shell so that
// nothing opens replaces the spreadsheet too.
struct Platform {
    std::shared_ptr<Dialogs> dialogs = qtDialogs();
    // "open" for the result and the error list.
    std::shared_ptr<Shell> shell = desktopShell();
    // The workbooks of the summary run.
    std::shared_ptr<Spreadsheet> spreadsheet = systemSpreadsheet();
    // The converter of the .doc step, and the clock of its wait.
    std::shared_ptr<DocxConverter> converter = systemDocxConverter();
    std::shared_ptr<Clock> clock = systemClock();
    // How a run reads the template and the documents.
    RowReader read = readTableRows;
};

} // namespace formsift
