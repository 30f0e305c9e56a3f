#include "ConversionFakes.h"

#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "support/CompoundFileBytes.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

#include <cstdio>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

const QString wordQuery = "query " + wordProcessesQuery;

std::shared_ptr<CallLog> logFor(const TempFolder &folder)
{
    auto log = std::make_shared<CallLog>();
    log->folder = folder.path();
    return log;
}

QStringList filesIn(const TempFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name);
}

// The calls of one conversion whose Word is gone by the first query. Word saves into a part
// file beside the .docx.
QStringList convertedAndDeleted(const QString &openCall)
{
    return {"create " + wordProgId, openCall, "saveAs PART 12", "close", "quit", "bind " + processServiceMoniker,
            wordQuery};
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

} // namespace

TEST(ConvertDoc, CreatesOpensSavesAsDocxClosesAndQuitsInThatOrder)
{
    TempFolder folder;
    const QString file = folder.write("A.DOC", "legacy");
    auto log = std::make_shared<CallLog>();
    FakeWord word(log);

    convertDoc(file, folder.file("A.DOCx"), word);

    EXPECT_EQ(log->calls, QStringList({"create " + wordProgId, "open " + file, "saveAs " + file + "x 12", "close",
                                       "quit"}));
    EXPECT_TRUE(QFileInfo::exists(folder.file("A.DOCx")));
    EXPECT_TRUE(QFileInfo::exists(file));
}

// A failure of Word stops the conversion there; after a document Word cannot convert, Word is
// asked to quit, so that it holds back no later deletion.
TEST(ConvertDoc, StopsAtTheFirstFailureOfWordAndQuitsAfterADocumentItCannotConvert)
{
    struct Case {
        const char *name;
        bool unconvertible;
        QStringList calls; // after create and open
    };
    const Case cases[] = {
        {"Word fails", false, {}},
        {"the document cannot be converted", true, {"quit"}},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        const QString file = folder.write("a.doc", "legacy");
        auto log = std::make_shared<CallLog>();
        FakeWord word(log);
        (c.unconvertible ? word.unconvertible : word.refused).insert(file);

        try {
            convertDoc(file, file + "x", word);
            ADD_FAILURE() << c.name << ": converts";
        } catch (const FormsiftError &error) {
            EXPECT_EQ(error.file(), file) << c.name;
            EXPECT_EQ(dynamic_cast<const UnconvertibleDocument *>(&error) != nullptr, c.unconvertible) << c.name;
        }
        EXPECT_EQ(log->calls, QStringList({"create " + wordProgId, "open " + file}) + c.calls) << c.name;
        EXPECT_EQ(bytesOf(file), "legacy") << c.name;
    }
}

struct WaitCase {
    const char *name;
    std::vector<int> wordProcesses; // the answers of the queries, the last one repeated
    std::chrono::milliseconds queryTime;
    int queries;
    bool deleted;
    std::chrono::milliseconds elapsed;
};

void PrintTo(const WaitCase &c, std::ostream *out)
{
    *out << c.name;
}

class DeleteDocWhenWordExits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(DeleteDocWhenWordExits, QueriesEveryThreeSecondsForAboutTwentySeconds)
{
    const WaitCase &c = GetParam();
    TempFolder folder;
    const QString file = folder.write("a.doc", "legacy");
    auto log = std::make_shared<CallLog>();
    FakeClock clock(log);
    FakeProcessQuery processes(log, c.wordProcesses, &clock, c.queryTime);

    EXPECT_EQ(deleteDocWhenWordExits(file, fileStatus(file), processes, clock),
              c.deleted ? DocRemoval::Deleted : DocRemoval::Kept);

    QStringList expected;
    for (int pass = 1; pass <= c.queries; ++pass) {
        expected << "bind " + processServiceMoniker << wordQuery;
        if (pass < c.queries || !c.deleted)
            expected << "sleep 3";
    }
    EXPECT_EQ(log->calls, expected);
    EXPECT_EQ(QFileInfo::exists(file), !c.deleted);
    EXPECT_EQ(clock.elapsed(), c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, DeleteDocWhenWordExits,
    ::testing::Values(
        WaitCase{"WordGoneAtOnce", {0}, 0ms, 1, true, 0s},
        WaitCase{"WordGoneAfterTwoPasses", {1, 2, 0}, 0ms, 3, true, 6s},
        WaitCase{"WordGoneAtTheLastPass", {1, 1, 1, 1, 1, 1, 1, 0}, 0ms, 8, true, 21s},
        // Passes begin at 0, 3, ... 21 s; the one at 21 s is the first past the limit.
        WaitCase{"WordNeverGone", {1}, 0ms, 8, false, 24s},
        // Passes begin at 0, 4, ... 20, 24 s: a pass that begins exactly at the limit is not
        // the last, and the time is taken before the query, not after it.
        WaitCase{"WordNeverGoneWithSlowQueries", {1}, 1s, 7, false, 28s}),
    [](const ::testing::TestParamInfo<WaitCase> &test) { return std::string(test.param.name); });

TEST(DeleteDocWhenWordExits, FailsWhenTheFileCannotBeDeleted)
{
    TempFolder folder;
    const QString file = folder.file("folder.doc");
    QDir().mkpath(file + "/inside");
    auto log = std::make_shared<CallLog>();
    FakeClock clock(log);
    FakeProcessQuery processes(log, {0});

    try {
        deleteDocWhenWordExits(file, fileStatus(file), processes, clock);
        FAIL() << "a folder that cannot be deleted is reported deleted";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), file);
    }
}

// A file that is no longer the one converted (replaced, rewritten or removed), before the wait
// or while Word still runs, is not deleted, nor is Word asked about it once it is seen.
TEST(DeleteDocWhenWordExits, LeavesAFileChangedSinceItWasConverted)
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
        {"replaced while Word runs", true,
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
        FakeProcessQuery processes(log, {1, 0});
        if (c.duringTheWait)
            clock.whileAsleep = [&] { c.change(file); };
        else
            c.change(file);

        EXPECT_EQ(deleteDocWhenWordExits(file, converted, processes, clock), DocRemoval::Changed);

        EXPECT_EQ(log->calls.filter("query").size(), c.queries);
        EXPECT_EQ(QFileInfo::exists(file), c.stays);
    }
}

TEST(ConvertLegacyDocuments, ConvertsAndDeletesEachDocBeforeOpeningTheNext)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    folder.write("b.DOC", "legacy b");
    folder.write("c.docx", "current");
    auto log = logFor(folder);
    auto clock = std::make_shared<FakeClock>(log);
    const ConversionPlatform platform{std::make_shared<FakeWord>(log),
                                      std::make_shared<FakeProcessQuery>(log, std::vector<int>{1, 0}), clock};

    convertLegacyDocuments(folder.path(), platform);

    QStringList expected = convertedAndDeleted("open a.doc [a.doc, b.DOC, c.docx]");
    expected << "sleep 3" << "bind " + processServiceMoniker << wordQuery;
    expected << convertedAndDeleted("open b.DOC [a.docx, b.DOC, c.docx]");
    EXPECT_EQ(log->calls, expected);
    EXPECT_EQ(filesIn(folder), QStringList({"a.docx", "b.DOCx", "c.docx"}));
}

TEST(ConvertLegacyDocuments, GoesOnWhenWordDoesNotExitAndKeepsThoseDocs)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    folder.write("b.doc", "legacy b");
    auto log = logFor(folder);
    const ConversionPlatform platform{std::make_shared<FakeWord>(log),
                                      std::make_shared<FakeProcessQuery>(log, std::vector<int>{1}),
                                      std::make_shared<FakeClock>(log)};

    convertLegacyDocuments(folder.path(), platform);

    EXPECT_EQ(log->calls.filter(QRegularExpression("^(open|query)")).size(), 2 + 2 * 8);
    EXPECT_EQ(filesIn(folder), QStringList({"a.doc", "a.docx", "b.doc", "b.docx"}));
}

TEST(DeleteDocWhenWordExits, NeverDeletesAReadOnlyFileNorAsksForWord)
{
    TempFolder folder;
    const QString file = folder.write("a.doc", "legacy");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
    auto log = std::make_shared<CallLog>();
    FakeClock clock(log);
    FakeProcessQuery processes(log, {0});

    EXPECT_EQ(deleteDocWhenWordExits(file, fileStatus(file), processes, clock), DocRemoval::Kept);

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
    auto log = logFor(folder);
    // Word is gone for a.doc, and keeps running from the query for c.doc on.
    const ConversionPlatform platform{std::make_shared<FakeWord>(log),
                                      std::make_shared<FakeProcessQuery>(log, std::vector<int>{0, 1}),
                                      std::make_shared<FakeClock>(log)};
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

// A failure that is not the document's own (Word fails) ends the run.
TEST(ConvertLegacyDocuments, EndsAtTheFirstFailureLeavingTheRestUntouched)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    const QString refused = folder.write("b.doc", "not a document");
    folder.write("c.doc", "legacy c");
    auto log = logFor(folder);
    auto word = std::make_shared<FakeWord>(log);
    word->refused.insert(refused);
    const ConversionPlatform platform{word, std::make_shared<FakeProcessQuery>(log, std::vector<int>{0}),
                                      std::make_shared<FakeClock>(log)};

    try {
        convertLegacyDocuments(folder.path(), platform);
        FAIL() << "the run goes on past a refused document";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), refused);
    }
    EXPECT_EQ(log->calls.filter(QRegularExpression("^open")),
              QStringList({"open a.doc [a.doc, b.doc, c.doc]", "open b.doc [a.docx, b.doc, c.doc]"}));
    EXPECT_EQ(filesIn(folder), QStringList({"a.docx", "b.doc", "c.doc"}));
}

// A .doc that Word cannot convert stays as it was, is named with its reason, and the next one
// is converted; one that opens only with its password is not given to Word at all. Each
// counts as done.
TEST(ConvertLegacyDocuments, GoesOnPastADocWordCannotConvertAndTellsWhy)
{
    TempFolder folder;
    folder.write("a.doc", "legacy a");
    const QString damaged = folder.write("b.doc", "not a document");
    const QByteArray locked = wordBinaryBytes(0xA5EC, 0x1300);
    const QString protectedDoc = folder.write("c.doc", locked);
    folder.write("d.doc", "legacy d");
    auto log = logFor(folder);
    auto word = std::make_shared<FakeWord>(log);
    word->unconvertible.insert(damaged);
    const ConversionPlatform platform{word, std::make_shared<FakeProcessQuery>(log, std::vector<int>{0}),
                                      std::make_shared<FakeClock>(log)};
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
    EXPECT_EQ(log->calls.filter(QRegularExpression("^(open|quit)")),
              QStringList({"open a.doc [a.doc, b.doc, c.doc, d.doc]", "quit", "open b.doc [a.docx, b.doc, c.doc, d.doc]",
                           "quit", "open d.doc [a.docx, b.doc, c.doc, d.doc]", "quit"}));
}

TEST(ConvertLegacyDocuments, DoesNothingWithoutDocs)
{
    TempFolder folder;
    folder.write("a.docx", "current");
    auto log = logFor(folder);
    const ConversionPlatform platform{std::make_shared<FakeWord>(log),
                                      std::make_shared<FakeProcessQuery>(log, std::vector<int>{0}),
                                      std::make_shared<FakeClock>(log)};

    convertLegacyDocuments(folder.path(), platform);

    EXPECT_TRUE(log->calls.isEmpty());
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
    auto log = logFor(folder);
    const ConversionPlatform platform{std::make_shared<FakeWord>(log),
                                      std::make_shared<FakeProcessQuery>(log, std::vector<int>{0}),
                                      std::make_shared<FakeClock>(log)};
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

// Word converts into a part file beside the .docx, never over the .docx there, which the
// conversion replaces only when their tables read the same; no part file is left either way.
TEST(ConvertLegacyDocuments, ReplacesAnExistingDocxOnlyWhenItsTablesReadTheSame)
{
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "the same table" : "another cell text");
        TempFolder folder;
        const QString doc = folder.write("a.doc", "legacy a");
        const QString docx = writeDocx(folder.file("a.docx"), table({row({same ? "converted" : "其他"})}));
        const QByteArray before = bytesOf(docx);
        auto log = logFor(folder);
        const ConversionPlatform platform{std::make_shared<FakeWord>(log),
                                          std::make_shared<FakeProcessQuery>(log, std::vector<int>{0}),
                                          std::make_shared<FakeClock>(log)};

        const LegacyOutcome outcome = convertLegacyDocuments(folder.path(), platform);

        EXPECT_TRUE(log->calls.contains("saveAs PART 12")) << log->calls.join('\n').toStdString();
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
