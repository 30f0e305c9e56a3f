#include "core/names/Win32PathForm.h"

#include <gtest/gtest.h>

using namespace formsift;

namespace {

// start, then segments "/表单 2024" and last "x"s, up to length UTF-16 units in all.
QString ofLength(const QString &start, int length)
{
    QString path = start;
    const QString segment = QStringLiteral("/表单 2024");
    while (path.size() + segment.size() + 2 <= length)
        path += segment;
    path += QLatin1Char('/');
    return path + QString(length - path.size(), QLatin1Char('x'));
}

QString backslashed(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

std::string shown(const QString &text)
{
    return text.toStdString() + " (" + std::to_string(text.size()) + " units)";
}

} // namespace

TEST(Win32PathForm, TableOfCases)
{
    const QString tail = ofLength(QString(), 290);
    const QString longDrive = QStringLiteral("C:") + tail;
    const QString longUnc = QStringLiteral("//server/share") + tail;
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        // Short: the separators only; the system cleans the path itself.
        {QStringLiteral("C:/Users/张三/表单 2024/a.docx"), QStringLiteral("C:\\Users\\张三\\表单 2024\\a.docx")},
        {QStringLiteral("C:/a//./b/../c/"), QStringLiteral("C:\\a\\\\.\\b\\..\\c\\")},
        {QStringLiteral("//server/share/表单/a.docx"), QStringLiteral("\\\\server\\share\\表单\\a.docx")},
        {QStringLiteral("C:/"), QStringLiteral("C:\\")},
        {QStringLiteral("d:\\"), QStringLiteral("d:\\")},
        {QString(), QString()},
        // Long: the long form of a drive path and of a UNC path.
        {longDrive, QStringLiteral("\\\\?\\C:") + backslashed(tail)},
        {QStringLiteral("e:") + backslashed(tail), QStringLiteral("\\\\?\\e:") + backslashed(tail)},
        {longUnc, QStringLiteral("\\\\?\\UNC\\server\\share") + backslashed(tail)},
        // At the threshold: 247 units are short, 248 long; a unit is what counts, so that
        // a character beyond the BMP counts twice.
        {ofLength(QStringLiteral("C:"), 247), backslashed(ofLength(QStringLiteral("C:"), 247))},
        {ofLength(QStringLiteral("C:"), 248), QStringLiteral("\\\\?\\") + backslashed(ofLength(QStringLiteral("C:"), 248))},
        {ofLength(QStringLiteral("C:"), 246) + QStringLiteral("𠀀"),
         QStringLiteral("\\\\?\\") + backslashed(ofLength(QStringLiteral("C:"), 246)) + QStringLiteral("𠀀")},
        {ofLength(QStringLiteral("//server/share"), 247), backslashed(ofLength(QStringLiteral("//server/share"), 247))},
        {ofLength(QStringLiteral("//server/share"), 248),
         QStringLiteral("\\\\?\\UNC\\") + backslashed(ofLength(QStringLiteral("//server/share"), 248).mid(2))},
        // Long and not clean: cleaned, since the system takes the long form as it stands.
        {QStringLiteral("C:\\.\\a//b\\..") + tail + QStringLiteral("\\"), QStringLiteral("\\\\?\\C:\\a") + backslashed(tail)},
        {QStringLiteral("C:/../..") + tail, QStringLiteral("\\\\?\\C:") + backslashed(tail)},
        {QStringLiteral("//server/share/../..") + tail, QStringLiteral("\\\\?\\UNC\\server\\share") + backslashed(tail)},
        {QStringLiteral("C:/") + QString(300, QLatin1Char('/')), QStringLiteral("\\\\?\\C:\\")},
        // In a device form already: as it is, short or long.
        {QStringLiteral("\\\\?\\C:\\a"), QStringLiteral("\\\\?\\C:\\a")},
        {QStringLiteral("\\\\?\\C:") + tail, QStringLiteral("\\\\?\\C:") + tail},
        {QStringLiteral("\\\\?\\UNC\\server\\share") + backslashed(tail), QStringLiteral("\\\\?\\UNC\\server\\share") + backslashed(tail)},
        {QStringLiteral("\\\\.\\pipe") + backslashed(tail), QStringLiteral("\\\\.\\pipe") + backslashed(tail)},
        // Not a whole path: no long form exists for it, so the separators only.
        {QStringLiteral("forms") + tail, QStringLiteral("forms") + backslashed(tail)},
        {tail, backslashed(tail)},
        {QStringLiteral("C:forms") + tail, QStringLiteral("C:forms") + backslashed(tail)},
        {QStringLiteral("//server/") + tail, QStringLiteral("\\\\server\\") + backslashed(tail)},
        {QStringLiteral("//") + tail, backslashed(QStringLiteral("//") + tail)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(shown(c.path));
        EXPECT_EQ(win32PathForm(c.path), c.expected);
    }
}

TEST(Win32PathForm, TheLongFormGivenBackReadsAsTheOrdinaryOne)
{
    const QString tail = backslashed(ofLength(QString(), 290));
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {QStringLiteral("\\\\?\\C:\\USERS\\8B19~1\\TEMP"), QStringLiteral("C:\\USERS\\8B19~1\\TEMP")},
        {QStringLiteral("\\\\?\\C:") + tail, QStringLiteral("C:") + tail},
        {QStringLiteral("\\\\?\\UNC\\server\\share") + tail, QStringLiteral("\\\\server\\share") + tail},
        {QStringLiteral("\\\\?\\unc\\server\\share"), QStringLiteral("\\\\server\\share")},
        // No ordinary form: as it is.
        {QStringLiteral("\\\\?\\Volume{6a1c}\\a"), QStringLiteral("\\\\?\\Volume{6a1c}\\a")},
        {QStringLiteral("\\\\.\\C:\\a"), QStringLiteral("\\\\.\\C:\\a")},
        {QStringLiteral("C:\\a"), QStringLiteral("C:\\a")},
        {QStringLiteral("\\\\server\\share\\a"), QStringLiteral("\\\\server\\share\\a")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(shown(c.path));
        EXPECT_EQ(withoutLongForm(c.path), c.expected);
    }
    EXPECT_EQ(withoutLongForm(win32PathForm(QStringLiteral("C:") + tail)), QStringLiteral("C:") + tail);
}
