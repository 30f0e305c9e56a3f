#pragma once

#include "document/TableRow.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace formsift {

// How a run reads a document's rows (readTableRows, or a stand-in).
using RowReader = std::function<TableRows(const QString &path)>;

// A cell of the template marked with the worksheet column that receives its value; row
// and cell are 0-based positions in the template's rows and the row's cells.
struct TemplateMark {
    int row = 0;
    int cell = 0;
    int column = 0;
    QString text; // as the template holds it
};

// A cell of the template that holds any other text: the form's own wording.
struct TemplateLabel {
    int row = 0;
    int cell = 0;
    QString text; // trimmed
};

// A template as the summary uses it: its rows, its marks in template order and its labels.
struct TemplateForm {
    TableRows rows;
    std::vector<TemplateMark> marks;
    std::vector<TemplateLabel> labels;

    bool labelled() const { return !labels.empty(); }
};

// What the check of a template's rows finds: its marks and labels, and every problem that
// refuses it, in template order.
struct TemplateCheck {
    TemplateForm form; // a cell whose text refuses the template is neither mark nor label
    // "第2个表格行第3个单元格中的“3列”不是列号：…" for each refused cell, then
    // "模板中没有列号" when the template marks no cell; empty when the template is usable.
    QStringList problems;
};

// Reads each cell's own text (outside tables nested in it), trimmed:
// - empty: nothing;
// - a whole number from 1 to 16384 (ColumnNumber.h): a mark of that column;
// - a whole number outside them: a problem;
// - a text that looks like a mistyped column number: a problem. That is a text of at most
//   4 characters that holds a digit and otherwise only what decorates a number written as
//   a column: "第", "列", "栏", "号", Latin letters, punctuation and spaces ("3列",
//   "第3列", "C3", "3、", "(3)");
// - any other text: a label ("姓名", "电话1", "2023年", "填表日期：").
TemplateCheck checkTemplate(TableRows rows);

// The template's form, its rows read with read. Throws FormsiftError naming the template
// with the first problem of its check, and read's error when it cannot be read.
TemplateForm readTemplateForm(const QString &model, const RowReader &read);

} // namespace formsift
