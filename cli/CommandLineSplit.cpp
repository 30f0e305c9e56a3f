/*
 * Splits a command line in one pass over its characters, with one flag for a quoted stretch and
 * one for an argument begun.
 */
#include "cli/CommandLineSplit.h"

namespace formsift {

QStringList splitCommandLine(const QString &line)
{
    QStringList arguments;
    QString argument;
    bool inArgument = false;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // A quote alone begins an argument, so that "" yields an empty one rather than
            // nothing.
            inArgument = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArgument)
                arguments << argument;
            argument.clear();
            inArgument = false;
        } else {
            argument += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << argument;
    return arguments;
}

} // namespace formsift
