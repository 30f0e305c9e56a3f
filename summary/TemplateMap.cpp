/*
 * Collects the template's cell texts by position, passing over rows without text.
 */
#include "summary/TemplateMap.h"

namespace formsift {

TemplateMap buildTemplateMap(const TableRows &rows)
{
    TemplateMap map;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TableRow &row = rows[size_t(r)];
        if (row.text.isEmpty())
            continue;
        // Makes the row's entry before its cells are looked at; even left empty, it counts when
        // TemplateLayout takes the last key.
        std::map<int, QString> &marks = map[r];
        for (int u = 0; u < int(row.cells.size()); ++u) {
            const QString &mark = row.cells[size_t(u)].ownText;
            if (!mark.isEmpty())
                marks.emplace(u, mark);
        }
    }
    return map;
}

} // namespace formsift
