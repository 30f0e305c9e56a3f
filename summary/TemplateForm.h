#pragma once

#include "document/TableRow.h"

#include <QString>
#include <vector>

namespace formsift {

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

// The marks and labels of a template's rows. A cell's own text that is a whole number
// naming a worksheet column is a mark; any other text is a label.
TemplateForm readTemplateForm(const QString &model, TableRows rows);

} // namespace formsift
