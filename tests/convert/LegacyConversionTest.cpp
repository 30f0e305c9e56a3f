#include "ConversionFakes.h"

#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "support/CompoundFileBytes.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include <cstdio>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

// With the folder set, the log holds bare file names, and each "open" entry lists the files
// present at that moment: "open a.doc [a.doc, b.DOC, c.docx]". A log made without it, as in the
// ConvertDoc tests, holds full paths and no listing.
std::shared_ptr<CallLog> logFor(const TempFolder &folder)
{
    auto log = std::make_shared<CallLog>();
    log->folder = folder.path();
    return log;
}

// Sorted by name, so that a result can be compared with a fixed list whatever order the file
// system returns.
QStringList filesIn(const TempFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

} // namespace

struct WaitCase {
    const char *name;
    std::vector<bool> running; // the converter's answers, the last one repeated
    // How far each query moves the fake clock forward.
    std::chrono::milliseconds queryTime;
    int queries;
    bool deleted;
    std::chrono::milliseconds elapsed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WaitCase &c, std::ostream *out)
{
    *out << c.name;
}

class DeleteDocWhenConverterEnds : public ::testing::TestWithParam<WaitCase> {};

TEST_P(DeleteDocWhenConverterEnds, AsksEveryThreeSecondsForAboutTwentySeconds)
{
    const WaitCase &c = GetParam();
    TempFolder folder;
    const QString file = folder.write("a.doc", "legacy");
    auto log = std::make_shared<CallLog>();
    FakeClock clock(log);
    FakeConverter converter(log);
    converter.running = c.running;
    converter.clock = &clock;
    converter.queryTime = c.queryTime;

    EXPECT_EQ(deleteDocWhenConverterEnds(file, fileStatus(file), converter, clock),
              c.deleted ? DocRemoval::Deleted : DocRemoval::Kept);

    QStringList expected;
    for (int pass = 1; pass <= c.queries; ++pass) {
        expected << (pass < c.queries || !c.deleted ? "still runs: yes" : "still runs: no");
        if (pass < c.queries || !c.deleted)
            expected << "sleep 3";
    }
    EXPECT_EQ(log->calls, expected);
    EXPECT_EQ(QFileInfo::exists(file), !c.deleted);
    EXPECT_EQ(clock.elapsed(), c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, DeleteDocWhenConverterEnds,
    ::testing::Values(
        WaitCase{"GoneAtOnce", {false}, 0ms, 1, true, 0s},
        WaitCase{"GoneAfterTwoPasses", {true, true, false}, 0ms, 3, true, 6s},
        WaitCase{"GoneAtTheLastPass", {true, true, true, true, true, true, true, false}, 0ms, 8, true, 21s},
        // Passes begin at 0, 3, ... 21 s; the one at 21 s is the first past the limit.
        WaitCase{"NeverGone", {true}, 0ms, 8, false, 24s},
        // Passes begin at 0, 4, ... 20, 24 s: a pass that begins exactly at the limit is not
        // the last, and the time is taken before the question, not after it.
        WaitCase{"NeverGoneWithSlowAnswers", {true}, 1s, 7, false, 28s}),
    [](const ::testing::TestParamInfo<WaitCase> &test) { return std::string(test.param.name); });

TEST(DeleteDocWhenConverterEnds, FailsWhenTheFileCannotBeDeleted)
{
    TempFolder folder;
    const QString file = folder.file("folder.doc");
    QDir().mkpath(file + "/inside");
    auto log = std::make_shared<CallLog>();
    FakeClock clock(log);
    FakeConverter converter(log);

    try {
        deleteDocWhenConverterEnds(file, fileStatus(file), converter, clock);
        FAIL() << "a folder that cannot be deleted is reported deleted";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), file);
    }
}

// A file that is no longer the one converted (replaced, rewritten or removed), before the wait
// or while the converter still runs, is not deleted, nor is the converter asked about it once
// it is seen.
TEST(DeleteDocWhenConverterEnds, LeavesAFileChangedSinceItWasConverted)
{
    const struct Case {
        const char *name;
        bool duringTheWait;
        std::function<void(const QString &file)> change;
        int queries;
        bool stays;
    } cases[] = {
        {"rewritten before the wait", false, [](const QString &file) { writeBytes(file, "legacy, rewritten"); }, 0, true},
        {"removed before the wait", false, [](const QString &file) { QFile::remove(file); }, 0, false},
        // Of the same size and, within a tick of the file system's clock, the same time.
        {"replaced while the converter runs", true,
         [](const QString &file) {
             writeBytes(file + ".new", "legacy");
             ::rename(QFile::encodeName(file + ".new").constData(), QFile::encodeName(file).constData());
         },
         2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString file = folder.write("a.doc", "legacy");
        const FileStatus converted = fileStatus(file);
        auto log = std::make_shared<CallLog>();
        FakeClock clock(log);
        FakeConverter converter(log);
        converter.running = {true, false};
        if (c.duringTheWait)
            clock.whileAsleep = [&] { c.change(file); };
        else
            c.change(file);

        EXPECT_EQ(deleteDocWhenConverterEnds(file, converted, converter, clock), DocRemoval::Changed);

        EXPECT_EQ(log->calls.filter("still runs").size(), c.queries);
        EXPECT_EQ(QFileInfo::exists(file), c.stays);
    }
}

// The files go to the converter in one call, in listing order, with the jobs given; each one's
// .docx, written into a part file beside it, is in place and its .doc deleted before the next
// one's is asked for.
TEST(ConvertLegacyDocuments, GivesTheConverterTheFilesThenTakesAndDeletesEachInTurn)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    folder.write("b.DOC", "legacy b");
    folder.write("c.docx", "current");
    const FakeConversionPlatform platform(logFor(folder), {true, false});

    convertLegacyDocuments(folder.path(), platform, {}, 3);

    EXPECT_EQ(platform.log->calls,
              QStringList({"convert a.doc b.DOC, 3 at once", "write a.doc PART [a.doc, b.DOC, c.docx]",
                           "still runs: yes", "sleep 3", "still runs: no", "write b.DOC PART [a.docx, b.DOC, c.docx]",
                           "still runs: no"}));
    EXPECT_EQ(filesIn(folder), QStringList({"a.docx", "b.DOCx", "c.docx"}));
}

TEST(ConvertLegacyDocuments, GoesOnWhenTheConverterDoesNotEndAndKeepsThoseDocs)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    folder.write("b.doc", "legacy b");
    const FakeConversionPlatform platform(logFor(folder), {true});

    convertLegacyDocuments(folder.path(), platform);

    EXPECT_EQ(platform.log->calls.filter(QRegularExpression("^(write|still runs)")).size(), 2 + 2 * 8);
    EXPECT_EQ(filesIn(folder), QStringList({"a.doc", "a.docx", "b.doc", "b.docx"}));
}

TEST(DeleteDocWhenConverterEnds, NeverDeletesAReadOnlyFileNorAsksTheConverter)
{
    TempFolder folder;
    const QString file = folder.write("a.doc", "legacy");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
    auto log = std::make_shared<CallLog>();
    FakeClock clock(log);
    FakeConverter converter(log);

    EXPECT_EQ(deleteDocWhenConverterEnds(file, fileStatus(file), converter, clock), DocRemoval::Kept);

    EXPECT_TRUE(log->calls.isEmpty()) << log->calls.join(", ").toStdString();
    EXPECT_EQ(bytesOf(file), "legacy");
}

TEST(ConvertLegacyDocuments, ReportsEachKeptDocWithItsReasonAndNotesEachBeforeItIsConverted)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    const QString readOnly = folder.write("b.doc", "legacy b");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    folder.write("c.doc", "legacy c");
    // The converter is gone for a.doc, and keeps running from the question for c.doc on.
    const FakeConversionPlatform platform(logFor(folder), {false, true});
    QStringList noted;

    const std::vector<KeptDoc> kept = convertLegacyDocuments(
        folder.path(), platform, [&](const QString &file, int done, int all) {
            noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
        }).kept;

    EXPECT_EQ(noted, QStringList({"a.doc 0/3", "b.doc 1/3", "c.doc 2/3"}));
    EXPECT_EQ(filesIn(folder), QStringList({"a.docx", "b.doc", "b.docx", "c.doc", "c.docx"}));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].file, readOnly);
    EXPECT_TRUE(kept[0].reason.contains("只读")) << kept[0].reason.toStdString();
    EXPECT_EQ(kept[1].file, folder.file("c.doc"));
    EXPECT_EQ(kept[1].reason, "Word 在 20 秒内没有退出，已转换但未删除");
}

// A failure that is not the document's own (the converter fails) ends the run.
TEST(ConvertLegacyDocuments, EndsAtTheFirstFailureLeavingTheRestUntouched)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    const QString refused = folder.write("b.doc", "not a document");
    folder.write("c.doc", "legacy c");
    const FakeConversionPlatform platform(logFor(folder));
    platform.converter->refused.insert(refused);

    try {
        convertLegacyDocuments(folder.path(), platform);
        FAIL() << "the run goes on past a refused document";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), refused);
    }
    EXPECT_EQ(platform.log->calls.filter(QRegularExpression("^write")),
              QStringList({"write a.doc PART [a.doc, b.doc, c.doc]", "write b.doc PART [a.docx, b.doc, c.doc]"}));
    EXPECT_EQ(filesIn(folder), QStringList({"a.docx", "b.doc", "c.doc"}));
}

// A .doc that the converter cannot convert stays as it was, is named with its reason, and the
// next one is converted; one that opens only with its password is not given to the converter
// at all. Each counts as done.
TEST(ConvertLegacyDocuments, GoesOnPastADocTheConverterCannotConvertAndTellsWhy)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    const QString damaged = folder.write("b.doc", "not a document");
    const QByteArray locked = wordBinaryBytes(0xA5EC, 0x1300);
    const QString protectedDoc = folder.write("c.doc", locked);
    folder.write("d.doc", "legacy d");
    const FakeConversionPlatform platform(logFor(folder));
    platform.converter->unconvertible.insert(damaged);
    QStringList noted;

    const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform, [&](const QString &file, int done, int all) {
        noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
    });

    EXPECT_EQ(filesIn(folder), QStringList({"a.docx", "b.doc", "c.doc", "d.docx"}));
    EXPECT_EQ(bytesOf(damaged), "not a document");
    EXPECT_EQ(bytesOf(protectedDoc), locked);
    ASSERT_EQ(outcome.failed.size(), 2u);
    EXPECT_EQ(outcome.failed[0].file, damaged);
    EXPECT_EQ(outcome.failed[0].reason, "不是 Word 文档，无法转换为 .docx（cannot open）");
    EXPECT_EQ(outcome.failed[1].file, protectedDoc);
    EXPECT_EQ(outcome.failed[1].reason, "受密码保护，无法转换为 .docx");
    EXPECT_TRUE(outcome.kept.empty());
    EXPECT_EQ(noted, QStringList({"a.doc 0/4", "b.doc 1/4", "c.doc 2/4", "d.doc 3/4"}));
    EXPECT_EQ(platform.log->calls.filter(QRegularExpression("^(convert|write)")),
              QStringList({"convert a.doc b.doc d.doc, 1 at once", "write a.doc PART [a.doc, b.doc, c.doc, d.doc]",
                           "write b.doc PART [a.docx, b.doc, c.doc, d.doc]",
                           "write d.doc PART [a.docx, b.doc, c.doc, d.doc]"}));
}

// What the converter wrote is checked by the step, whichever converter wrote it: a .docx that
// is not the document fails the .doc with its writer's name, and nothing of it stays. One made
// with many files at once is first written anew on its own.
TEST(ConvertLegacyDocuments, FailsADocWhoseConversionIsNotTheDocument)
{
    const auto notADocx = [](const QString &, const QString &docx) { writeBytes(docx, "converted"); };
    const auto mimeText = [](const QString &, const QString &docx) {
        writeDocx(docx, table({row({"MIME-Version: 1.0"})}));
    };
    using Conversion = std::function<void(const QString &, const QString &)>;
    struct Case {
        const char *name;
        bool batched;
        std::vector<Conversion> writes; // the first, then the one written anew
        QString failure;                // empty: converted
    };
    const QString cause = "文件已损坏，无法转换为 .docx（Word 转换出的文件";
    const Case cases[] = {
        {"no .docx", false, {notADocx}, cause + "不是有效的 .docx 文件，已删除它）"},
        {"a web page's MIME text", false, {mimeText}, cause + "是单文件网页未经解码的 MIME 原文，不是文档的内容，已删除它）"},
        {"a batch's that reads on its own", true, {notADocx, writeConvertedDocx}, ""},
        {"a batch's that does not on its own either", true, {notADocx, notADocx},
         cause + "不是有效的 .docx 文件，已删除它）"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString doc = folder.write("a.doc", wordBinaryBytes());
        const FakeConversionPlatform platform(logFor(folder));
        platform.converter->readWhenGiven = c.batched;
        size_t written = 0;
        platform.converter->conversion = [&](const QString &file, const QString &docx) {
            c.writes[written++](file, docx);
        };

        const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform);

        EXPECT_EQ(written, c.writes.size());
        if (c.failure.isEmpty()) {
            EXPECT_TRUE(outcome.failed.empty());
            EXPECT_EQ(filesIn(folder), QStringList({"a.docx"}));
        } else {
            ASSERT_EQ(outcome.failed.size(), 1u);
            EXPECT_EQ(outcome.failed[0].reason, c.failure);
            EXPECT_EQ(filesIn(folder), QStringList({"a.doc"}));
            EXPECT_EQ(bytesOf(doc), wordBinaryBytes());
        }
    }
}

TEST(ConvertLegacyDocuments, DoesNothingWithoutDocs)
{
    TempFolder folder;
    folder.write("a.docx", "current");
    const FakeConversionPlatform platform(logFor(folder));

    convertLegacyDocuments(folder.path(), platform);

    EXPECT_TRUE(platform.log->calls.isEmpty());
}

// Word's hidden "~$NAME" beside a .doc it has open is no Word document by its content: it
// is left alone and named, and the run goes on. A Word document under such a name is
// converted as any other.
TEST(ConvertLegacyDocuments, LeavesWordsOwnerFilesOfOpenDocsAloneAndNamesThem)
{
    TempFolder folder;
    const QByteArray owner = QByteArray("\x04user", 5) + QByteArray(157, '\0');
    const QString ownerFile = folder.write("~$a.doc", owner);
    folder.write("a.doc", "{\\rtf1\\ansi a}");
    folder.write("~$b.doc", "{\\rtf1\\ansi b}");
    const FakeConversionPlatform platform(logFor(folder));
    QStringList noted;

    const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform, [&](const QString &file, int done, int all) {
        noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
    });

    EXPECT_EQ(noted, QStringList({"a.doc 0/2", "~$b.doc 1/2"}));
    EXPECT_EQ(outcome.ownerFiles, QStringList({ownerFile}));
    EXPECT_TRUE(outcome.kept.empty());
    EXPECT_EQ(filesIn(folder), QStringList({"a.docx", "~$a.doc", "~$b.docx"}));
    EXPECT_EQ(bytesOf(ownerFile), owner);
}

// The converter writes into a part file beside the .docx, never over the .docx there, which the
// conversion replaces only when their tables read the same; no part file is left either way.
TEST(ConvertLegacyDocuments, ReplacesAnExistingDocxOnlyWhenItsTablesReadTheSame)
{
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "the same table" : "another cell text");
        TempFolder folder;
        const QString doc = folder.write("a.doc", "legacy a");
        const QString docx = writeDocx(folder.file("a.docx"), table({row({same ? "converted" : "其他"})}));
        const QByteArray before = bytesOf(docx);
        const FakeConversionPlatform platform(logFor(folder));

        const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform);

        EXPECT_EQ(platform.log->calls.filter("write a.doc PART").size(), 1) << platform.log->calls.join('\n').toStdString();
        const QStringList everything = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (same) {
            EXPECT_TRUE(outcome.failed.empty());
            EXPECT_EQ(everything, QStringList({"a.docx"}));
        } else {
            ASSERT_EQ(outcome.failed.size(), 1u);
            EXPECT_EQ(outcome.failed[0].file, doc);
            EXPECT_EQ(outcome.failed[0].reason, "已有内容不同的 a.docx，保留两者");
            EXPECT_EQ(everything, QStringList({"a.doc", "a.docx"}));
            EXPECT_EQ(bytesOf(docx), before);
            EXPECT_EQ(bytesOf(doc), "legacy a");
        }
    }
}

// The identity a .doc is deleted by is the file as the converter read it, which a converter of
// many at once does when the files are given: a file changed after that (here as the first
// one's turn is told) is not deleted under a .docx of its older content, but asked for once
// more, and deleted with the .docx of what it holds now.
TEST(ConvertLegacyDocuments, DeletesADocOnlyAsTheConverterReadIt)
{
    for (const bool readWhenGiven : {false, true}) {
        SCOPED_TRACE(readWhenGiven ? "read when given" : "read when asked for");
        TempFolder folder;
        const QString doc = folder.write("a.doc", "legacy a");
        const FakeConversionPlatform platform(logFor(folder));
        platform.converter->readWhenGiven = readWhenGiven;
        platform.converter->conversion = [](const QString &file, const QString &docx) {
            writeDocx(docx, table({row({QString::fromUtf8(bytesOf(file))})}));
        };
        bool changed = false;

        convertLegacyDocuments(folder.path(), platform, [&](const QString &, int, int) {
            if (!std::exchange(changed, true))
                writeBytes(doc, "legacy a, changed");
        });

        EXPECT_EQ(platform.log->calls.filter("write a.doc PART").size(), readWhenGiven ? 2 : 1);
        EXPECT_EQ(filesIn(folder), QStringList({"a.docx"}));
        EXPECT_EQ(readTableRows(folder.file("a.docx")).front().text, "legacy a, changed");
    }
}
