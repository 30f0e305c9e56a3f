#include "core/names/Win32PathForm.h"

#include <QStringList>

namespace formsift {

namespace {

// From this length on a path needs the long form.
constexpr int longFormLength = 248;

const QString longPrefix = QStringLiteral("\\\\?\\");
const QString longUncPrefix = QStringLiteral("\\\\?\\UNC\\");

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool isDriveLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// "\\?\..." and "\\.\...": the system's forms that it does not normalise.
bool isDeviceForm(const QString &path)
{
    return path.size() >= 4 && path.startsWith(QLatin1String("\\\\")) && path.at(3) == QLatin1Char('\\')
        && (path.at(2) == QLatin1Char('?') || path.at(2) == QLatin1Char('.'));
}

// The segments as the system would resolve them: no empty or "." segment, and each ".."
// taking away the one before it, none above the start.
QStringList cleanSegments(const QStringList &segments)
{
    QStringList kept;
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(segment);
    }
    return kept;
}

QStringList segmentsOf(const QString &text)
{
    QStringList segments;
    QString segment;
    for (const QChar c : text) {
        if (isSeparator(c)) {
            segments.append(segment);
            segment.clear();
        } else {
            segment.append(c);
        }
    }
    segments.append(segment);
    return segments;
}

QString joined(const QString &root, const QStringList &segments)
{
    return segments.isEmpty() ? root + QLatin1Char('\\') : root + QLatin1Char('\\') + segments.join(QLatin1Char('\\'));
}

QString nativeSeparators(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

QString win32PathForm(const QString &path)
{
    if (isDeviceForm(path))
        return path;
    if (path.size() < longFormLength)
        return nativeSeparators(path);
    if (path.size() >= 3 && isDriveLetter(path.at(0)) && path.at(1) == QLatin1Char(':') && isSeparator(path.at(2)))
        return longPrefix + joined(path.left(2), cleanSegments(segmentsOf(path.mid(3))));
    if (path.size() >= 2 && isSeparator(path.at(0)) && isSeparator(path.at(1))) {
        const QStringList segments = segmentsOf(path.mid(2));
        if (segments.size() >= 2 && !segments.at(0).isEmpty() && !segments.at(1).isEmpty())
            return longUncPrefix + joined(segments.at(0) + QLatin1Char('\\') + segments.at(1),
                                          cleanSegments(segments.mid(2)));
    }
    return nativeSeparators(path);
}

QString withoutLongForm(const QString &path)
{
    if (path.startsWith(longUncPrefix, Qt::CaseInsensitive))
        return QStringLiteral("\\\\") + path.mid(longUncPrefix.size());
    const QString rest = path.mid(longPrefix.size());
    if (path.startsWith(longPrefix) && rest.size() >= 2 && isDriveLetter(rest.at(0)) && rest.at(1) == QLatin1Char(':'))
        return rest;
    return path;
}

} // namespace formsift
