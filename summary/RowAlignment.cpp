#include "summary/RowAlignment.h"

#include "summary/LayoutComparison.h"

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

} // namespace

RowAligner::RowAligner(const TemplateForm &form)
{
    rows_.resize(form.rows.size());
    for (std::size_t r = 0; r < form.rows.size(); ++r)
        rows_[r].cells = form.rows[r].cells.size();
    for (const TemplateLabel &label : form.labels)
        rows_[size_t(label.row)].labels.emplace_back(size_t(label.cell), comparableLabel(label.text));
    long long withoutLabels = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].labels.empty()) {
            rows_[r].structure = rowStructure(form.rows[r]);
            ++withoutLabels;
        }
    }
    labelWeight_ = withoutLabels + 1;
}

bool RowAligner::matches(const TemplateRow &model, const TableRow &row, const std::string &structure) const
{
    if (model.labels.empty())
        return structure == model.structure;
    if (row.cells.size() != model.cells)
        return false;
    return std::all_of(model.labels.begin(), model.labels.end(), [&](const auto &label) {
        return holdsLabel(row.cells[label.first].ownText, label.second);
    });
}

RowAlignment RowAligner::align(const TableRows &document) const
{
    const std::size_t t = rows_.size();
    const std::size_t d = document.size();
    std::vector<std::string> structures;
    structures.reserve(d);
    for (const TableRow &row : document)
        structures.push_back(rowStructure(row));
    const auto weight = [&](std::size_t i) { return rows_[i].labels.empty() ? 1 : labelWeight_; };

    // best[i * width + j]: the weight of the best matching of template rows i… with
    // document rows j…
    const std::size_t width = d + 1;
    std::vector<long long> best((t + 1) * width, 0);
    const auto at = [&](std::size_t i, std::size_t j) -> long long & { return best[i * width + j]; };
    for (std::size_t i = t; i-- > 0;) {
        for (std::size_t j = d; j-- > 0;) {
            long long score = std::max(at(i + 1, j), at(i, j + 1));
            if (matches(rows_[i], document[j], structures[j]))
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
        if (matches(rows_[i], document[j], structures[j]) && here == weight(i) + at(i + 1, j + 1)) {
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
