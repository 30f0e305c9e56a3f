// The classification run in a folder that holds planted links, on a full disk, and with a
// document that runs the memory out: nothing is written outside the folder, no broken copy
// stays, and the run ends with a message naming the file.
#include "classify/ClassificationRun.h"
#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/RecordingObserver.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>

namespace formsift {
namespace {

using test::RecordingObserver;
using test::SmallDisk;
using test::TempFolder;
using test::contentsBelow;
using test::bytesOf;
using test::row;
using test::table;
using test::writeDocx;

// Runs the classification on temporary folders under bad conditions and checks both the error it
// throws and what is left on disk. A HostileLayout is one parameter of the HostileFolder test: its
// plant function lays a link before the run, and its refused field decides which of two outcomes
// is right, a finished run or a FormsiftError. The remaining tests expect an error in any case,
// one from a disk filled beforehand, the other from a reader that throws in place of the real one.
struct HostileLayout {
    // Also becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits only.
    const char *name;
    // Plants the links in the folder, pointing into outside.
    std::function<void(const QString &folder, const QString &outside)> plant;
    // The folder, relative to the document folder, that the run ends naming; empty when it
    // goes through.
    QString refused;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileLayout; without it a failing case would be printed as raw bytes.
void PrintTo(const HostileLayout &layout, std::ostream *os)
{
    *os << layout.name;
}

class HostileFolder : public testing::TestWithParam<HostileLayout> {
};

TEST_P(HostileFolder, NothingOutsideTheFolderIsWritten)
{
    const HostileLayout &layout = GetParam();
    TempFolder folder;
    TempFolder outside;
    const QString document = writeDocx(folder.file("a.docx"), table({row({"甲"})}));
    // Has the same name as the document but other bytes, so a copy written through a planted link
    // would show up as a change.
    outside.write("a.docx", "outside, not ours");
    writeDocx(outside.file("linked-in.docx"), table({row({"乙"})}));
    ASSERT_TRUE(QDir().mkpath(outside.file("folder")));
    layout.plant(folder.path(), outside.path());
    // Taken after everything outside has been set up, so that a later difference can only come
    // from the run.
    const std::map<QString, QByteArray> before = contentsBelow(outside.path());
    RecordingObserver observer;

    try {
        runClassification(folder.path(), observer);
        EXPECT_TRUE(layout.refused.isEmpty()) << "the run went through";
        const QString copy = folder.file("_cate/类别1/a.docx");
        // Comparing bytes alone would follow a link; the copy has to be a file of its own that
        // took the link's place.
        EXPECT_FALSE(QFileInfo(copy).isSymLink());
        EXPECT_EQ(bytesOf(copy), bytesOf(document));
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), folder.file(layout.refused)) << error.message().toStdString();
        EXPECT_TRUE(error.reason().contains("符号链接")) << error.message().toStdString();
    }
    // Checked after a finished run and after a refused one. A file created through a link to
    // nowhere counts too, as it would add an entry to the map.
    EXPECT_EQ(contentsBelow(outside.path()), before);
}

void link(const QString &target, const QString &at)
{
    // Makes real folders above the link: for _cate/类别1/a.docx both _cate and 类别1 are folders, and
    // only the last name is a link. The target need not exist.
    QDir().mkpath(QFileInfo(at).absolutePath());
    ASSERT_TRUE(QFile::link(target, at)) << at.toStdString();
}

// A link in the place of a copy is replaced and the run goes through, while a link in the place of
// a folder ends it. When _cate itself is the link, the error still names the category folder below
// it, _cate/类别1/.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HostileFolder,
    testing::Values(
        HostileLayout{"CopyNameLinksToAFileOutside",
                      [](const QString &f, const QString &o) { link(o + "/a.docx", f + "/_cate/类别1/a.docx"); }, ""},
        HostileLayout{"CopyNameLinksToNowhere",
                      [](const QString &f, const QString &o) { link(o + "/none.docx", f + "/_cate/类别1/a.docx"); },
                      ""},
        HostileLayout{"CateLinksToAFolderOutside",
                      [](const QString &f, const QString &o) { link(o + "/folder", f + "/_cate"); }, "_cate/类别1/"},
        HostileLayout{"CategoryLinksToAFolderOutside",
                      [](const QString &f, const QString &o) { link(o + "/folder", f + "/_cate/类别1"); },
                      "_cate/类别1/"},
        HostileLayout{"CategoryLinksToNowhere",
                      [](const QString &f, const QString &o) { link(o + "/none", f + "/_cate/类别1"); },
                      "_cate/类别1/"},
        // Reading through a link stays: a user may link documents in.
        HostileLayout{"ADocumentLinkedIn",
                      [](const QString &f, const QString &o) { link(o + "/linked-in.docx", f + "/b.docx"); }, ""}),
    [](const testing::TestParamInfo<HostileLayout> &test) { return test.param.name; });

TEST(ClassificationOnAFullDisk, SaysSoAndLeavesNoPartialCopy)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    writeDocx(disk.file("a.docx"), table({row({"甲"})}));
    // Made while there is still room, so that the run fails at writing the copy and not already at
    // making the folder.
    ASSERT_TRUE(QDir().mkpath(disk.file("_cate/类别1")));
    disk.fill();
    RecordingObserver observer;

    try {
        runClassification(disk.path(), observer);
        FAIL() << "the run went through";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), disk.path() + "/_cate/类别1/a.docx");
        EXPECT_TRUE(error.reason().contains("磁盘空间不足")) << error.message().toStdString();
    }
    // Hidden entries are listed as well, so a leftover temporary file with a leading dot would
    // also fail the test.
    EXPECT_TRUE(QDir(disk.file("_cate/类别1")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ClassificationOutOfMemory, ADocumentThatRunsTheMemoryOutEndsTheRunNamingIt)
{
    TempFolder folder;
    writeDocx(folder.file("a.docx"), table({row({"甲"})}));
    const QString huge = writeDocx(folder.file("b.docx"), table({row({"乙"})}));
    RecordingObserver observer;
    // Stands in for the run's reader: b.docx throws as if memory had run out, every other path is
    // really read.
    const DocumentReader read = [&](const QString &path) -> TableRows {
        if (path == huge)
            throw std::bad_alloc();
        return readTableRows(path);
    };

    try {
        runClassification(folder.path(), observer, read);
        FAIL() << "the run went through";
    } catch (const FormsiftError &error) {
        // The bad_alloc itself knows no path, so the run has to turn it into a FormsiftError while
        // it still knows which document it was reading.
        EXPECT_EQ(error.file(), huge);
        EXPECT_TRUE(error.reason().contains("内存不足")) << error.message().toStdString();
    }
    // The good a.docx is not copied either: the failure comes before the run has made its output
    // folder.
    EXPECT_FALSE(QFileInfo::exists(folder.file("_cate")));
}

} // namespace
} // namespace formsift
