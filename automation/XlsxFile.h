#pragma once

#include "automation/XlsxSheet.h"

#include <QString>

namespace formsift {

// Writes the sheet as an .xlsx workbook with the one worksheet "Sheet1": number cells with
// the format they show with, texts with line feeds wrapped, every column wide enough for
// its longest line. The file at path is replaced only once the new one is complete.
// Throws FormsiftError when the file cannot be written.
void writeXlsx(const XlsxSheet &sheet, const QString &path);

} // namespace formsift
