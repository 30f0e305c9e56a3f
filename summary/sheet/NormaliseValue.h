#pragma once

#include "summary/SummaryOptions.h"

#include <QString>

namespace formsift {

// A trimmed cell text as it goes into the given column: a date brought to its date form
// when dates are normalised in that column, then a whole number led by "'" when quotes
// are asked for.
QString normaliseValue(const QString &text, int column, const SummaryOptions &options);

} // namespace formsift
