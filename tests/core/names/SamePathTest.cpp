/*
 * Pins down how a file name is joined to a folder and when two paths count as one file. The joins
 * and the first identity cases work on plain strings, with no file made. The last test makes real
 * files in a temporary folder and sets another spelling, two kinds of link and a copy against one
 * original.
 */
#include "core/names/SamePath.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace formsift;

TEST(FileInFolder, JoinsWithOneSeparatorAlsoAtARoot)
{
    // A root already ends in its separator: "E:/" gives "E:/error.txt", while "//server/share/表格"
    // gains one slash.
    const struct {
        const char *folder;
        const char *expected;
    } cases[] = {
        {"/home/用户/表格", "/home/用户/表格/error.txt"},
        {"/", "/error.txt"},
        {"E:/", "E:/error.txt"},
        {"//server/share/表格", "//server/share/表格/error.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileInFolder(QString::fromUtf8(c.folder), QStringLiteral("error.txt")), QString::fromUtf8(c.expected))
            << c.folder;
}

TEST(SamePath, OnLinuxOnlyTheSameBytesAreTheSamePath)
{
    EXPECT_TRUE(samePath(QStringLiteral("/表格/模板.docx"), QStringLiteral("/表格/模板.docx")));
    EXPECT_FALSE(samePath(QStringLiteral("/表格/模板.docx"), QStringLiteral("/表格/模板.DOCX")));
    // A name that is not UTF-8 compares by its bytes.
    EXPECT_FALSE(samePath(QString::fromUtf16(u"/\xdcb1.docx"), QString::fromUtf16(u"/\xdcb2.docx")));
}

TEST(SamePath, AFileReachedAnotherWayIsTheSameFileAndACopyIsNot)
{
    formsift::test::TempFolder folder;
    const QString file = folder.write("模板.docx", "template");
    // Same content as the original, so equal bytes alone must not make two paths the same.
    const QString copy = folder.write("副本.docx", "template");
    ASSERT_TRUE(QFile::link(file, folder.file("链接.docx")));
    // A hard link has no target to resolve; it matches only through the identity of the file
    // itself.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(folder.file("硬链接.docx")).constData()), 0);
    const struct {
        const char *name;
        QString path;
        bool same;
    } cases[] = {
        {"another spelling", folder.path() + "//./模板.docx", true},
        {"a link", folder.file("链接.docx"), true},
        {"a hard link", folder.file("硬链接.docx"), true},
        {"a copy", copy, false},
    };
    for (const auto &c : cases) {
        // Asked in both orders, since the answer may not depend on which path comes first.
        EXPECT_EQ(samePath(c.path, file), c.same) << c.name;
        EXPECT_EQ(samePath(file, c.path), c.same) << c.name;
    }
}
