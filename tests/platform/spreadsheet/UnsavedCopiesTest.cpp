/*
 * Checks which earlier workbook copies survive when XlsxUnsavedCopies writes the next one. The
 * tests write one-cell workbooks into a temporary folder, change the first copy or the record of
 * copies, and write again. Earlier copies disappear inside write(), so an effect can be seen only
 * after a further call of it. Each copy holds a different text, by which readXlsx() shows that the
 * new file has its own content.
 */
#include "XlsxReadBack.h"

#include "platform/spreadsheet/XlsxUnsavedCopies.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>

using namespace formsift;
using namespace formsift::test;

namespace {

XlsxSheet oneCell(const QString &text)
{
    WorkbookRow row(1);
    row.setText(1, text);
    XlsxSheet sheet;
    sheet.take(row);
    return sheet;
}

// Sets the modification time back five seconds and leaves size and content alone, so that the time
// is the only sign of a change. utimensat() sets both times, so the access time just read is
// passed along unchanged.
void moveModifiedTime(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    timespec times[2] = {status.st_atim, status.st_mtim};
    times[1].tv_sec -= 5;
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

struct Afterwards {
    const char *name;
    // What happens to the first copy before the next one is written.
    std::function<void(const QString &copy)> happen;
    bool kept;        // the next copy leaves it
    // Differs from kept only for the two lock files: a lock holds a copy while it lies beside it,
    // but a changed size or time still counts at the third write.
    bool keptForGood; // and so does the one after, once any lock has gone
};

TEST(XlsxUnsavedCopies, AnEarlierCopyGoesOnlyWhenTheUserLeftItAlone)
{
    // The copy's file name takes the place of %1: for "a.xlsx" the two patterns used below give
    // ".~lock.a.xlsx#" and "~$a.xlsx".
    const auto lockBeside = [](const QString &copy, const QString &lockName) {
        const QFileInfo info(copy);
        QFile lock(info.absolutePath() + "/" + lockName.arg(info.fileName()));
        lock.open(QIODevice::WriteOnly);
        lock.write(",someone,another-machine.example,15.12.2026 10:00,file:///x;");
    };
    const Afterwards cases[] = {
        {"left alone", [](const QString &) {}, false, false},
        {"edited and saved", [](const QString &copy) {
             QFile file(copy);
             file.open(QIODevice::Append);
             file.write("more");
         }, true, true},
        {"saved again, same size", moveModifiedTime, true, true},
        {"open in LibreOffice", [&](const QString &copy) { lockBeside(copy, ".~lock.%1#"); }, true, false},
        {"open in Office", [&](const QString &copy) { lockBeside(copy, "~$%1"); }, true, false},
    };
    for (const Afterwards &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const XlsxUnsavedCopies copies(folder.path());
        const QString first = copies.write(oneCell("第一"));
        EXPECT_EQ(QFileInfo(first).absolutePath(), folder.path());
        EXPECT_TRUE(QFileInfo(first).fileName().startsWith("未保存的工作簿-"));
        EXPECT_EQ(readXlsx(first).cells.at({1, 1}).value, "第一");
        c.happen(first);

        const QString second = copies.write(oneCell("第二"));
        EXPECT_NE(second, first);
        EXPECT_EQ(readXlsx(second).cells.at({1, 1}).value, "第二");
        EXPECT_EQ(QFileInfo::exists(first), c.kept);

        // Tries both lock names whatever the case; remove() just returns false where there is
        // none. The third write then finds the first copy unlocked.
        for (const QString &lock : {QFileInfo(first).absolutePath() + "/.~lock." + QFileInfo(first).fileName() + "#",
                                    QFileInfo(first).absolutePath() + "/~$" + QFileInfo(first).fileName()})
            QFile::remove(lock);
        const QString third = copies.write(oneCell("第三"));
        EXPECT_EQ(QFileInfo::exists(first), c.keptForGood);
        // No case touches the second copy, so it must go even where the first one stays.
        EXPECT_FALSE(QFileInfo::exists(second));
        EXPECT_TRUE(QFileInfo::exists(third));
    }
}

TEST(XlsxUnsavedCopies, TheRecordNamesOnlyCopiesInItsOwnFolder)
{
    TempFolder folder;
    TempFolder outside;
    const XlsxUnsavedCopies copies(folder.path());
    const QString first = copies.write(oneCell("第一"));
    const QString victim = outside.write("未保存的工作簿-victim.xlsx", bytesOf(first));
    struct stat status {};
    ::stat(QFile::encodeName(victim).constData(), &status);
    // The victim unchanged since "written", reached from the folder through "..".
    ASSERT_TRUE(QDir(folder.path()).mkdir("未保存的工作簿-d"));
    // A record line is path, size and modification time in nanoseconds, separated by tabs: 2 s and
    // 5 ns give 2000000005. The path starts like a real copy's name, then climbs out of the
    // subfolder and out of the folder. This relies on both temporary folders having the same
    // parent.
    const QByteArray victimLine = "未保存的工作簿-d/../../" + QFileInfo(outside.path()).fileName().toUtf8()
        + "/未保存的工作簿-victim.xlsx\t" + QByteArray::number(qint64(status.st_size)) + '\t'
        + QByteArray::number(qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec) + '\n';
    QFile file(copies.recordPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(victimLine);
    file.close();

    copies.write(oneCell("第二"));

    // Shows that this write did clear away recorded copies; otherwise the victim's survival would
    // prove nothing.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(victim));
}

TEST(XlsxUnsavedCopies, AnEarlierCopyOwnedByAnotherUserStays)
{
    const passwd *other = ::getpwnam("nobody");
    if (::geteuid() != 0 || !other)
        GTEST_SKIP() << "a file of another user can only be made as root, with a user nobody";
    TempFolder folder;
    const XlsxUnsavedCopies copies(folder.path());
    const QString first = copies.write(oneCell("第一"));
    // Another user's file of that name, size and modification time, as one put in its place
    // after the user removed the copy.
    ASSERT_EQ(::chown(QFile::encodeName(first).constData(), other->pw_uid, other->pw_gid), 0);

    copies.write(oneCell("第二"));

    EXPECT_TRUE(QFileInfo::exists(first));
}

} // namespace
