#pragma once

#include "platform/spreadsheet/WorkbookRow.h"

#include <QString>
#include <QStringList>
#include <variant>

namespace formsift::test {

// A row's cells as "[1=#2, 3=text]": by column, a number after "#", a text as it was set.
inline QString cellsText(const WorkbookRow &row)
{
    QStringList cells;
    for (const auto &[column, value] : row.cells()) {
        const double *number = std::get_if<double>(&value);
        cells << QStringLiteral("%1=%2").arg(column).arg(number ? "#" + QString::number(*number)
                                                                : std::get<QString>(value));
    }
    return "[" + cells.join(", ") + "]";
}

} // namespace formsift::test
