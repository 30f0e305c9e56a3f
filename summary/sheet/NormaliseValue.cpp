/*
 * Applies the optional value rules in a fixed order, date form first, so that the whole-number
 * test sees the value as it will be written.
 */
#include "summary/sheet/NormaliseValue.h"

namespace formsift {

QString normaliseValue(const QString &text, int column, const SummaryOptions &options)
{
    QString value = text;
    if (options.regularDate && options.dateLine.contains(column))
        value = formatDate(value, options.pattern);
    if (options.addQuotaMark && isWholeNumber(value))
        value.prepend(QLatin1Char('\''));
    return value;
}

} // namespace formsift
