/*
 * Lays the form's marks and labels out on a grid shaped like its rows, then takes for each mark
 * the first title that is not empty: from its left, from above, or made from its column number.
 * The grid is built once per form. Both searches only read it, stepping from cell to cell.
 */
#include "summary/template/ColumnTitles.h"

namespace formsift {

namespace {

// What one cell of the template holds: a mark, a label, or neither.
struct CellContent {
    bool mark = false;
    QString label; // empty unless the cell holds a label
};

using ContentGrid = std::vector<std::vector<CellContent>>;

// Positions index the grid unchecked, so each mark and label must lie within form.rows, as those
// from checkTemplate do.
ContentGrid contentGrid(const TemplateForm &form)
{
    ContentGrid grid;
    grid.reserve(form.rows.size());
    for (const TableRow &row : form.rows)
        grid.emplace_back(row.cells.size());
    for (const TemplateMark &mark : form.marks)
        grid[size_t(mark.row)][size_t(mark.cell)].mark = true;
    for (const TemplateLabel &label : form.labels)
        grid[size_t(label.row)][size_t(label.cell)].label = label.text;
    return grid;
}

QString labelToTheLeft(const ContentGrid &grid, const TemplateMark &mark)
{
    const std::vector<CellContent> &row = grid[size_t(mark.row)];
    for (int u = mark.cell - 1; u >= 0; --u) {
        const CellContent &cell = row[size_t(u)];
        // In "姓名 | 3 | 4" the 4 meets the 3 first and stops, so 姓名 titles the 3 alone.
        if (cell.mark)
            return {};
        if (!cell.label.isEmpty())
            return cell.label;
    }
    return {};
}

QString labelAbove(const ContentGrid &grid, const TemplateMark &mark)
{
    const std::size_t width = grid[size_t(mark.row)].size();
    // Equal width keeps mark.cell a valid index in the row above; the first row of another width
    // ends the search.
    for (int r = mark.row - 1; r >= 0 && grid[size_t(r)].size() == width; --r) {
        const QString &label = grid[size_t(r)][size_t(mark.cell)].label;
        if (!label.isEmpty())
            return label;
    }
    return {};
}

} // namespace

std::vector<QString> columnTitles(const TemplateForm &form)
{
    const ContentGrid grid = contentGrid(form);
    std::vector<QString> titles;
    titles.reserve(form.marks.size());
    for (const TemplateMark &mark : form.marks) {
        QString title = labelToTheLeft(grid, mark);
        if (title.isEmpty())
            title = labelAbove(grid, mark);
        if (title.isEmpty())
            title = QStringLiteral("第%1列").arg(mark.column);
        titles.push_back(title);
    }
    return titles;
}

} // namespace formsift
