/*
 * Builds part-file names and reads the process id back out of them. Both directions share prefix
 * and randomLength, so a change there also stops names left by earlier runs from being recognised.
 */
#include "core/files/PartFileName.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace formsift {

namespace {

const QString prefix = QStringLiteral(".formsift-part-");
constexpr int randomLength = 6;

} // namespace

QString newPartFileName(const QString &ending)
{
    // Keep these within the [0-9A-Za-z] class that partFileOwner matches.
    static const QString letters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString random(randomLength, Qt::Uninitialized);
    for (QChar &c : random)
        c = letters[int(QRandomGenerator::global()->bounded(quint32(letters.size())))];
    return prefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + random + ending;
}

std::optional<qint64> partFileOwner(const QString &name)
{
    // The whole name must match: ".formsift-part-4120-aB3x9Z" yields 4120, with or without ".docx"
    // after it. Ten digits at most always fit toLongLong.
    static const QRegularExpression partName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix) + QStringLiteral("([1-9][0-9]{0,9})-[0-9A-Za-z]{%1}(?:%2)?")
                                                 .arg(randomLength)
                                                 .arg(QRegularExpression::escape(convertedPartEnding))));
    const QRegularExpressionMatch match = partName.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

} // namespace formsift
