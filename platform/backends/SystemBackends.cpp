/*
 * Joins the .xlsx writer to the desktop shell that it is given here.
 */
#include "platform/backends/SystemBackends.h"

#include "platform/shell/DesktopShell.h"
#include "platform/spreadsheet/XlsxSpreadsheet.h"

namespace formsift {

std::unique_ptr<Spreadsheet> systemSpreadsheet()
{
    return xlsxSpreadsheet(desktopShell());
}

} // namespace formsift
