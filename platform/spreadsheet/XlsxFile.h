#pragma once

#include "platform/spreadsheet/XlsxSheet.h"

#include <QString>

namespace formsift {

// Writes the sheet as an .xlsx workbook with the one worksheet "Sheet1": number cells with
// the format they show with, texts with line feeds wrapped, every column wide enough for
// its longest line. Texts are written as xlsxCellText gives them, so that each reads back
// as it was. The file at path (or a link there) is replaced by the checked write only once
// the new one is complete.
// Throws FormsiftError when the file cannot be written.
void writeXlsx(const XlsxSheet &sheet, const QString &path);

} // namespace formsift
