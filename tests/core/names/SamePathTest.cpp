/*
 * Checks that fileInFolder adds a slash only where the folder does not already end in one, and
 * that samePath on Linux distinguishes names by letter case and by bytes that are not UTF-8.
 */
#include "core/names/SamePath.h"

#include <gtest/gtest.h>

using namespace formsift;

TEST(FileInFolder, JoinsWithOneSeparatorAlsoAtARoot)
{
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
    // Both names can exist side by side on Linux, so treating them as one would confuse two files.
    EXPECT_FALSE(samePath(QStringLiteral("/表格/模板.docx"), QStringLiteral("/表格/模板.DOCX")));
    // A name that is not UTF-8 compares by its bytes.
    EXPECT_FALSE(samePath(QString::fromUtf16(u"/\xdcb1.docx"), QString::fromUtf16(u"/\xdcb2.docx")));
}
