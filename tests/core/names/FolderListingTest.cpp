/*
 * Checks which names listFolder returns for a pattern, in what order, and how it treats an empty
 * or a missing folder. Each test fills a temporary folder, and names() cuts the folder off the
 * returned paths so that plain names can be compared.
 */
#include "core/FormsiftError.h"
#include "core/names/FolderListing.h"
#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::TempFolder;

namespace {

QStringList names(const QStringList &paths, const QString &folder)
{
    QStringList result;
    for (const QString &path : paths) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(path.startsWith(folder + "/")) << path.toStdString();
        result << path.mid(folder.size() + 1);
    }
    return result;
}

} // namespace

TEST(FolderListing, MatchesTheExtensionWithoutRegardToCaseAndSkipsDotNames)
{
    TempFolder folder;
    for (const char *name : {"a.docx", "B.DOCX", "c.Docx", ".hidden.docx", "d.doc", "e.DOC", "f.docx.bak",
                             "g.xdocx", "h.txt", "~$lock.docx"})
        folder.write(name, "x");
    // A folder whose name matches is listed too, so callers cannot take each result for a file.
    QDir(folder.path()).mkdir("folder.docx");

    EXPECT_EQ(names(listFolder(folder.path(), "*.docx"), folder.path()),
              QStringList({"a.docx", "B.DOCX", "c.Docx", "folder.docx", "~$lock.docx"}));
    // The pattern covers the whole name: "*.doc" must not pick up the .docx files.
    EXPECT_EQ(names(listFolder(folder.path(), "*.doc"), folder.path()), QStringList({"d.doc", "e.DOC"}));
}

TEST(FolderListing, SortsNamesAsNtfsDoes)
{
    TempFolder folder;
    // Upper-case folding puts letters before "_" (0x5F), which lies between 'Z' and 'a'.
    for (const char *name : {"_x.docx", "b.docx", "A.docx", "a.docx", "10.docx", "9.docx", "张三.docx", "Z.docx"})
        folder.write(QString::fromUtf8(name), "x");

    // Digits compare as characters, so 10 comes before 9; "A" and "a" fold to the same letter, and
    // the upper-case one goes first.
    EXPECT_EQ(names(listFolder(folder.path(), "*.docx"), folder.path()),
              QStringList({"10.docx", "9.docx", "A.docx", "a.docx", "b.docx", "Z.docx", "_x.docx",
                           QString::fromUtf8("张三.docx")}));
}

TEST(FolderListing, AnEmptyFolderListsNothingAndAMissingOneFails)
{
    TempFolder folder;
    EXPECT_TRUE(listFolder(folder.path(), "*.docx").isEmpty());
    // The exception keeps a wrong path from passing as a folder without forms.
    EXPECT_THROW(listFolder(folder.file("missing"), "*.docx"), FormsiftError);
}
