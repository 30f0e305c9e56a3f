#pragma once

#include "platform/spreadsheet/Spreadsheet.h"
#include "summary/sheet/SheetLayout.h"

#include <QString>

namespace formsift {

// Writes the layout's header row, each title as a text cell.
void writeHeader(SpreadsheetWorksheet &sheet, const SheetLayout &layout);

// Writes the file name of document c into its row when the layout has a file-name column:
// the name alone, as a text cell, shown as "error.txt" shows it.
void writeFileName(SpreadsheetWorksheet &sheet, const SheetLayout &layout, int c, const QString &document);

} // namespace formsift
