#pragma once

#include "app/Dialogs.h"
#include "automation/ProcessQuery.h"
#include "automation/Shell.h"
#include "automation/Spreadsheet.h"
#include "automation/SystemPlatform.h"
#include "automation/WordProcessor.h"
#include "automation/XlsxSpreadsheet.h"
#include "convert/Clock.h"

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
    // Excel of the summary run.
    std::shared_ptr<SpreadsheetLauncher> spreadsheet = xlsxSpreadsheet(desktopShell());
    // Word and the process query of the .doc conversion, and the clock of its wait.
    std::shared_ptr<WordProcessor> word = systemWordProcessor();
    std::shared_ptr<ProcessQuery> processes = systemProcessQuery();
    std::shared_ptr<Clock> clock = systemClock();
};

} // namespace formsift
