#pragma once

#include "document/TableRow.h"

#include <cstdlib>

namespace formsift::fuzz {

// What must hold for any rows the reader gives, whatever the document: markup is one tr
// without raw line breaks, with one td per cell; a row holding nested rows is followed
// by them, and their markup is part of its own. A violation aborts, so the fuzzer
// reports it like a crash.
inline void checkRowInvariants(const TableRows &rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TableRow &row = rows[i];
        if (!row.markup.startsWith(QLatin1String("<tr>")) || !row.markup.endsWith(QLatin1String("</tr>")))
            std::abort();
        if (row.markup.contains(QLatin1Char('\n')) || row.markup.contains(QLatin1Char('\r')))
            std::abort();
        if (std::size_t(row.markup.count(QLatin1String("<td"))) != row.cells.size())
            std::abort();
        const std::size_t nested = std::size_t(row.markup.count(QLatin1String("<tr>")) - 1);
        if (nested > rows.size() - 1 - i)
            std::abort();
        for (std::size_t j = 1; j <= nested; ++j) {
            if (!row.markup.contains(rows[i + j].markup))
                std::abort();
        }
        for (const TableCell &cell : row.cells) {
            if (cell.ownText.size() > cell.text.size())
                std::abort();
        }
    }
}

} // namespace formsift::fuzz
