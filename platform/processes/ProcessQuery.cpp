/*
 * Writes and parses the one query text for processes by name; both functions must keep the same
 * wording, as the pattern is anchored at both ends.
 */
#include "platform/processes/ProcessQuery.h"

#include <QRegularExpression>

namespace formsift {

QString processesNamedQuery(const QString &name)
{
    return QStringLiteral("select * from Win32_Process where Name=\"%1\"").arg(name);
}

std::optional<QString> queriedProcessName(const QString &query)
{
    // An empty name does not match.
    static const QRegularExpression byName(QStringLiteral("^select \\* from Win32_Process where Name=\"([^\"]+)\"$"));
    const QRegularExpressionMatch match = byName.match(query);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace formsift
