// The files a write or a copy makes beside its target before they take its place: they fit
// wherever the target's name fits, and those a killed run left are swept, and only those.
#include "core/files/CheckedFileWrite.h"
#include "core/files/PartFileSweep.h"
#include "support/Files.h"
#include "support/GoneProcess.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace formsift;
using namespace formsift::test;

namespace {

QStringList entriesOf(const QString &folder)
{
    // A part file's name begins with a dot, so the listing needs QDir::Hidden to show one left
    // behind; QDir::System adds links whose target is gone.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Each name is at or just below 255 bytes, the longest that common Linux file systems take, so a
// part file named by adding to its target's name would not fit: 85 characters of three bytes are
// 255 already, and even one more byte fails.
TEST(CheckedWrite, WritesAndCopiesToEveryNameTheSystemTakes)
{
    const QString han(1, QChar(0x6587)); // three bytes in UTF-8
    const struct {
        const char *what;
        QString name;
    } cases[] = {
        {"82 Chinese characters and .docx, 251 bytes", han.repeated(82) + ".docx"},
        {"85 Chinese characters, 255 bytes", han.repeated(85)},
        {"248 bytes", QString(243, 'a') + ".docx"},
        {"255 bytes", QString(250, 'a') + ".docx"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.name.toUtf8().size(), 255);
        TempFolder folder;
        TempFolder source;
        // The first character becomes "w" so that the two targets differ within one folder. For
        // the Chinese names this saves two bytes, 255 becoming 253, so there only the copy has the
        // full length.
        const QString written = folder.file("w" + c.name.mid(1));
        const QString copied = folder.file(c.name);

        writeFileChecked(written, "written", "无法写入");
        copyFileChecked(source.write("a.docx", "copied"), copied, "无法复制", Durability::Unsynced);

        EXPECT_EQ(bytesOf(written), "written");
        EXPECT_EQ(bytesOf(copied), "copied");
        // The copy's source lies in a folder of its own, so two entries mean the two targets and
        // no part file beside them.
        EXPECT_EQ(entriesOf(folder.path()).size(), 2) << entriesOf(folder.path()).join(", ").toStdString();
    }
}

TEST(PartFileSweep, RemovesWhatAGoneRunLeftInTheFolderAndItsCategoriesAndNothingElse)
{
    TempFolder folder;
    TempFolder outside;
    const QString gone = QString::number(goneProcess());
    // The test's own process surely runs, so a name with its id stands for a run still at work.
    const QString alive = QString::number(::getpid());
    QDir(folder.path()).mkpath("_cate/类别1");
    QDir(folder.path()).mkpath("_cate/类别12");
    QDir(folder.path()).mkpath("_cate/其他");
    QDir(outside.path()).mkpath("类别");
    // The name carries the id of the run that made it, then a dash and six characters; the sweep
    // goes by both, and takes the same name with .docx at its end.
    const QString abandoned = ".formsift-part-" + gone + "-aB3dE9";
    const QStringList removed = {abandoned, "_cate/类别1/" + abandoned, "_cate/类别12/.formsift-part-" + gone + "-Zz0000",
                                 abandoned + ".docx"};
    for (const QString &name : removed)
        folder.write(name, "left by a killed run");
    const QString victim = outside.write("victim", "not ours");
    // The link itself has to go while the file it points to stays, which the check of the victim's
    // bytes shows at the end.
    const QString linkAtAPartName = ".formsift-part-" + gone + "-L1nk00";
    ASSERT_TRUE(QFile::link(victim, folder.file(linkAtAPartName)));
    // A link to a folder elsewhere is not entered, whatever is in it.
    outside.write("类别/" + abandoned, "elsewhere");
    ASSERT_TRUE(QFile::link(outside.file("类别"), folder.file("_cate/类别2")));
    const QStringList kept = {
        ".formsift-part-" + alive + "-aB3dE9",     // its run still goes
        ".formsift-part-" + gone + "-aB3dE",       // not a name of ours
        ".formsift-part-" + gone + "-aB3dE9.doc",
        "formsift-part-" + gone + "-aB3dE9",
        ".result.xlsx.aB3dE9",
        "a.docx",
        "_cate/其他/" + abandoned,                  // not a category folder
        "_cate/" + abandoned,
    };
    for (const QString &name : kept)
        folder.write(name, "kept");
    // A folder stays even under a name that would have a file removed.
    QDir(folder.path()).mkpath(".formsift-part-" + gone + "-D1r000");

    const QStringList problems = sweepAbandonedPartFiles(folder.path());

    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    // QFileInfo::exists follows a link and is false once its target is gone, so isSymLink is asked
    // too, or a link left dangling would pass as removed.
    for (const QString &name : removed + QStringList{linkAtAPartName})
        EXPECT_FALSE(QFileInfo::exists(folder.file(name)) || QFileInfo(folder.file(name)).isSymLink()) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_EQ(bytesOf(folder.file(name)), "kept") << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder.file(".formsift-part-" + gone + "-D1r000")).isDir());
    EXPECT_EQ(bytesOf(victim), "not ours");
    EXPECT_EQ(bytesOf(outside.file("类别/" + abandoned)), "elsewhere");
}

// Root may delete anyone's files, so permissions alone would not keep these two: they stay only if
// the sweep looks at the owner.
TEST(PartFileSweep, LeavesThePartFilesAndLinksOfAnotherUser)
{
    const passwd *other = ::getpwnam("nobody");
    if (::geteuid() != 0 || !other)
        GTEST_SKIP() << "a file of another user can only be made as root, with a user nobody";
    TempFolder folder;
    TempFolder outside;
    const QString gone = QString::number(goneProcess());
    const QString file = folder.write(".formsift-part-" + gone + "-aB3dE9", "another user's");
    const QString link = folder.file(".formsift-part-" + gone + "-L1nk00");
    ASSERT_TRUE(QFile::link(outside.write("victim", "not ours"), link));
    for (const QString &path : {file, link})
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), other->pw_uid, other->pw_gid), 0);

    const QStringList problems = sweepAbandonedPartFiles(folder.path());

    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    EXPECT_EQ(bytesOf(file), "another user's");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(PartFileSweep, AFolderWithoutCategoriesOrAMissingFolderIsNoProblem)
{
    TempFolder folder;
    folder.write("a.docx", "kept");
    EXPECT_TRUE(sweepAbandonedPartFiles(folder.path()).isEmpty());
    EXPECT_TRUE(sweepAbandonedPartFiles(folder.file("无")).isEmpty());
    // The list also shows that neither call made the missing folder or a category folder.
    EXPECT_EQ(entriesOf(folder.path()), QStringList({"a.docx"}));
}

} // namespace
