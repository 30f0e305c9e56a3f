/*
 * Builds temporary-folder names that carry this process's id and parses the id back out of such a
 * name, so both functions must agree on one form.
 */
#include "core/files/OwnedTemporaryFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace formsift {

const QString officeProfilePrefix = QStringLiteral("formsift-office-");
const QString convertedOutputPrefix = QStringLiteral("formsift-docx-");
const QString workbookPartPrefix = QStringLiteral("formsift-xlsx-");

QString ownedFolderTemplate(const QString &prefix)
{
    return QDir::temp().filePath(prefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
}

std::optional<qint64> folderOwner(const QString &name)
{
    // Repeats the middle words of the three prefixes above, so a new prefix needs its word here
    // too. formsift-docx-812-Ab3xYz yields 812.
    static const QRegularExpression owned(QStringLiteral("^formsift-(?:office|docx|xlsx)-([1-9][0-9]{0,9})-[^/]+$"));
    const QRegularExpressionMatch match = owned.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

} // namespace formsift
