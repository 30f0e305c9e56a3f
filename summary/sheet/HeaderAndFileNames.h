#pragma once

#include "platform/spreadsheet/WorkbookRow.h"
#include "summary/sheet/SheetLayout.h"

#include <QString>

namespace formsift {

// Writes the layout's header titles into the row, each as a text cell.
void writeHeader(WorkbookRow &row, const SheetLayout &layout);

// Writes the document's file name into its row when the layout has a file-name column: the
// name alone, as a text cell, shown as "error.txt" shows it.
void writeFileName(WorkbookRow &row, const SheetLayout &layout, const QString &document);

} // namespace formsift
