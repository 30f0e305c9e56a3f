/*
 * Sorts the template's non-blank cells into marks and labels in one pass, row by row, so both
 * lists come out in template order.
 */
#include "summary/TemplateForm.h"

#include "summary/ColumnNumber.h"

namespace formsift {

TemplateForm readTemplateForm(const QString &model, TableRows rows)
{
    Q_UNUSED(model)
    TemplateForm form;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TableRow &row = rows[size_t(r)];
        for (int u = 0; u < int(row.cells.size()); ++u) {
            const QString &text = row.cells[size_t(u)].ownText;
            if (text.trimmed().isEmpty())
                continue;
            const ColumnNumber number = readColumnNumber(text);
            if (number.reading == ColumnNumber::Reading::Column)
                form.marks.push_back({r, u, number.column, text});
            else
                form.labels.push_back({r, u, text.trimmed()});
        }
    }
    // Moved only after the loop, because row and text refer into rows until then.
    form.rows = std::move(rows);
    return form;
}

} // namespace formsift
