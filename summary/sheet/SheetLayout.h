#pragma once

#include "summary/SummaryOptions.h"
#include "summary/template/TemplateForm.h"

#include <QString>
#include <map>

namespace formsift {

// What the worksheet holds besides the marked values. With a labelled template, row 1 is a
// header titling every column used and the documents follow from row 2; the column after
// the last one used holds each document's file name, so that every row, a failed one too,
// can be matched with its file. A label-less template has no header row, its documents
// begin in row 1, and the file-name column is there only when the options ask for it.
struct SheetLayout {
    std::map<int, QString> header; // the titles of row 1 by column; empty when there is no header row
    int fileNameColumn = 0;        // 0 when there is no file-name column

    // The worksheet row of document c, counted from 0 in document order.
    int documentRow(int c) const { return header.empty() ? c + 1 : c + 2; }
};

// The header titles each marked column as columnTitles() does, the first mark of a column
// giving its title; "序号" titles column 1 when the options add the serial number and no
// mark fills it (a mark's value overwrites the number there); "文件名" titles the file-name
// column. Throws FormsiftError naming the template when the file-name column would lie
// beyond the sheet's last column.
SheetLayout sheetLayout(const QString &model, const TemplateForm &form, const SummaryOptions &options);

} // namespace formsift
