#include "summary/LayoutComparison.h"

#include "classify/TableSignature.h"

namespace formsift {

namespace {

QString rowSignature(const TableRow &row)
{
    return tableSignature(TableRows{row});
}

} // namespace

std::optional<int> firstDifferingRow(const TableRows &model, const TemplateMap &map, const TableRows &document)
{
    if (map.empty())
        return std::nullopt;
    const int last = map.rbegin()->first;
    for (int r = 0; r <= last && r < int(model.size()); ++r) {
        if (r >= int(document.size()) || rowSignature(document[size_t(r)]) != rowSignature(model[size_t(r)]))
            return r;
    }
    return std::nullopt;
}

} // namespace formsift
