#include "summary/rows/RowAlignment.h"

#include "summary/rows/LayoutComparison.h"

#include <QStringView>

#include <algorithm>

namespace formsift {

namespace {

constexpr QChar fullWidthColon(0xFF1A);
constexpr QChar fullWidthSpace(0x3000);

// A character as labels are compared: the full-width colon and space as their half-width ones.
QChar comparable(QChar c)
{
    if (c == fullWidthColon)
        return QLatin1Char(':');
    if (c == fullWidthSpace)
        return QLatin1Char(' ');
    return c;
}

QString comparableLabel(const QString &text)
{
    QString label = text.trimmed();
    std::transform(label.begin(), label.end(), label.begin(), comparable);
    return label;
}

// Whether a cell's own text reads as the label, compared as comparableLabel makes it.
bool holdsLabel(const QString &text, const QString &label)
{
    const QStringView trimmed = QStringView(text).trimmed();
    return trimmed.size() == label.size()
        && std::equal(trimmed.begin(), trimmed.end(), label.begin(),
                      [](QChar c, QChar l) { return comparable(c) == l; });
}

// The positions among a row's cells of its own cells, those that stand in no table nested
// in one of them, read from the row's structure. A row's cells hold the cells of its nested
// tables too, which belong to the nested rows as well: a member more in a nested family
// block is that member's row more, and leaves the row that holds the block as it was.
std::vector<std::size_t> ownCells(const std::string &structure)
{
    std::vector<std::size_t> own;
    std::size_t cell = 0;
    int depth = 0;
    for (const char letter : structure) {
        if (letter == 'T') {
            ++depth;
        } else if (letter == 't') {
            --depth;
        } else if (letter == 'D') {
            if (depth == 0)
                own.push_back(cell);
            ++cell;
        }
    }
    return own;
}

} // namespace

RowAligner::RowAligner(const TemplateForm &form)
{
    rows_.resize(form.rows.size());
    std::vector<std::vector<std::size_t>> own(form.rows.size());
    for (std::size_t r = 0; r < form.rows.size(); ++r) {
        own[r] = ownCells(rowStructure(form.rows[r]));
        rows_[r].cells = own[r].size();
    }
    // A label in a nested cell anchors the nested row it stands in, not the row holding it.
    for (const TemplateLabel &label : form.labels) {
        const std::vector<std::size_t> &cells = own[size_t(label.row)];
        const auto at = std::find(cells.begin(), cells.end(), std::size_t(label.cell));
        if (at != cells.end())
            rows_[size_t(label.row)].labels.emplace_back(std::size_t(at - cells.begin()), comparableLabel(label.text));
    }
    long long withoutLabels = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].labels.empty()) {
            rows_[r].structure = rowStructure(form.rows[r]);
            ++withoutLabels;
        }
    }
    labelWeight_ = withoutLabels + 1;
}

bool RowAligner::matches(const TemplateRow &model, const TableRow &row, const DocumentRow &shape) const
{
    if (model.labels.empty())
        return shape.structure == model.structure;
    if (shape.ownCells.size() != model.cells)
        return false;
    return std::all_of(model.labels.begin(), model.labels.end(), [&](const auto &label) {
        return holdsLabel(row.cells[shape.ownCells[label.first]].ownText, label.second);
    });
}

RowAlignment RowAligner::align(const TableRows &document) const
{
    const std::size_t t = rows_.size();
    const std::size_t d = document.size();
    std::vector<DocumentRow> shapes;
    shapes.reserve(d);
    for (const TableRow &row : document) {
        std::string structure = rowStructure(row);
        std::vector<std::size_t> own = ownCells(structure);
        shapes.push_back({std::move(structure), std::move(own)});
    }
    const auto weight = [&](std::size_t i) { return rows_[i].labels.empty() ? 1 : labelWeight_; };

    // best[i * width + j]: the weight of the best matching of template rows i… with
    // document rows j…
    const std::size_t width = d + 1;
    std::vector<long long> best((t + 1) * width, 0);
    const auto at = [&](std::size_t i, std::size_t j) -> long long & { return best[i * width + j]; };
    for (std::size_t i = t; i-- > 0;) {
        for (std::size_t j = d; j-- > 0;) {
            long long score = std::max(at(i + 1, j), at(i, j + 1));
            if (matches(rows_[i], document[j], shapes[j]))
                score = std::max(score, weight(i) + at(i + 1, j + 1));
            at(i, j) = score;
        }
    }

    // Walked from the first rows on: a match that the best matching allows is taken at
    // once, else a document row is passed over before a template row is given up, so that
    // each template row takes the earliest document row it can.
    RowAlignment alignment;
    alignment.documentRows.assign(t, RowAlignment::noRow);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < t && j < d) {
        const long long here = at(i, j);
        if (matches(rows_[i], document[j], shapes[j]) && here == weight(i) + at(i + 1, j + 1)) {
            alignment.documentRows[i] = int(j);
            alignment.sameForm = alignment.sameForm || !rows_[i].labels.empty();
            ++i;
            ++j;
        } else if (here == at(i, j + 1)) {
            alignment.extraRows.push_back(int(j++));
        } else {
            alignment.missingRows.push_back(int(i++));
        }
    }
    for (; i < t; ++i)
        alignment.missingRows.push_back(int(i));
    for (; j < d; ++j)
        alignment.extraRows.push_back(int(j));
    return alignment;
}

} // namespace formsift
