/*
 * Reduces the template's rows to signatures once, then holds a document against them row by row
 * until the first mismatch.
 */
#include "summary/LayoutComparison.h"

#include "classify/TableSignature.h"

namespace formsift {

TemplateLayout::TemplateLayout(const TableRows &model, const TemplateMap &map)
{
    if (map.empty())
        return;
    // The map is ordered by row, so with keys 0 and 3 rows 0 to 3 are kept, row 1 and 2 included.
    const int last = map.rbegin()->first;
    for (int r = 0; r <= last && r < int(model.size()); ++r)
        rows_.push_back(rowSignature(model[size_t(r)]));
}

std::optional<int> TemplateLayout::firstDifferingRow(const TableRows &document) const
{
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (r >= document.size() || !rowHasSignature(document[r], rows_[r]))
            return int(r);
    }
    return std::nullopt;
}

} // namespace formsift
