// The .doc step with a word processor that converts many files per start: the batch first,
// then, in listing order, each .docx put in place or the file converted on its own, and its
// .doc deleted.
#include "ConversionFakes.h"

#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "support/CompoundFileBytes.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

const QString wordQuery = "query " + wordProcessesQuery;

// A folder of .doc files and Word with a batch converter, both logging into one log.
struct BatchFolder {
    BatchFolder()
    {
        log->folder = folder.path();
        word->batch = std::make_shared<FakeBatch>(log);
    }

    LegacyOutcome convert(const ConversionProgress &progress = {}) const
    {
        return convertLegacyDocuments(folder.path(),
                                      {word, std::make_shared<FakeProcessQuery>(log, std::vector<int>{0}),
                                       std::make_shared<FakeClock>(log)},
                                      progress, 2);
    }

    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QString cellOf(const QString &name) const
    {
        const TableRows rows = readTableRows(folder.file(name));
        return rows.size() == 1 ? rows[0].text : QString();
    }

    TempFolder folder;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<FakeWord> word = std::make_shared<FakeWord>(log);
};

// Word saves into a part file beside the .docx.
QStringList converted(const QString &openCall)
{
    return {"create " + wordProgId, openCall, "saveAs PART 12", "close", "quit"};
}

const QStringList deleted = {"bind " + processServiceMoniker, wordQuery};

} // namespace

// A .docx of the batch that reads back goes in place of its .doc; a file the batch left out,
// or whose .docx is not the document, is converted on its own. The files converted of all
// are told before the batch, as it goes, then before each file converted on its own.
TEST(BatchConversion, TakesEachDocxOfTheBatchInListingOrderAndConvertsTheRestOnItsOwn)
{
    BatchFolder b;
    for (const char *name : {"a.doc", "b.doc", "c.doc", "d.doc"})
        b.folder.write(name, "legacy");
    b.word->batch->left.insert(b.folder.file("b.doc"));
    b.word->batch->written[b.folder.file("c.doc")] = "not a document";
    QStringList noted;

    const LegacyOutcome outcome = b.convert([&](const QString &file, int done, int all) {
        noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
    });

    QStringList expected = {"batch a.doc b.doc c.doc d.doc, 2 at once"};
    expected << deleted;
    expected << converted("open b.doc [a.docx, b.doc, c.doc, d.doc]") << deleted;
    expected << converted("open c.doc [a.docx, b.docx, c.doc, d.doc]") << deleted;
    expected << deleted;
    EXPECT_EQ(b.log->calls, expected);
    EXPECT_EQ(b.files(), QStringList({"a.docx", "b.docx", "c.docx", "d.docx"}));
    EXPECT_EQ(b.cellOf("a.docx"), "batch");
    EXPECT_EQ(b.cellOf("b.docx"), "converted");
    EXPECT_EQ(b.cellOf("c.docx"), "converted");
    EXPECT_EQ(b.cellOf("d.docx"), "batch");
    EXPECT_TRUE(outcome.kept.empty());
    EXPECT_EQ(noted, QStringList({"a.doc 0/4", "a.doc 1/4", "c.doc 2/4", "d.doc 3/4", "b.doc 3/4", "c.doc 3/4"}));
}

// Word failing on a file converted on its own (not for a cause in the document) ends the run as
// before: what came before it stays done, and the files after it stay as they were, the
// batch's .docx of them unused.
TEST(BatchConversion, EndsWhereWordFailsLeavingTheRestUntouched)
{
    BatchFolder b;
    b.folder.write("a.doc", "legacy a");
    const QString refused = b.folder.write("b.doc", "legacy b");
    b.folder.write("c.doc", "legacy c");
    b.word->batch->left.insert(refused);
    b.word->refused.insert(refused);

    try {
        b.convert();
        FAIL() << "the run goes on past a refused document";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), refused);
    }

    EXPECT_EQ(b.files(), QStringList({"a.docx", "b.doc", "c.doc"}));
    EXPECT_EQ(bytesOf(b.folder.file("c.doc")), "legacy c");
}

// A .doc that opens only with its password is left out of the batch and named, not tried.
TEST(BatchConversion, LeavesADocThatNeedsItsPasswordOutOfTheBatch)
{
    BatchFolder b;
    b.folder.write("a.doc", "legacy a");
    const QString locked = b.folder.write("b.doc", wordBinaryBytes(0xA5EC, 0x1300));

    const LegacyOutcome outcome = b.convert();

    QStringList expected = {"batch a.doc, 2 at once"};
    expected << deleted;
    EXPECT_EQ(b.log->calls, expected);
    EXPECT_EQ(b.files(), QStringList({"a.docx", "b.doc"}));
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_EQ(outcome.failed[0].file, locked);
}

// A .doc whose .docx would be the template is neither given to the batch nor converted on its
// own: it stays, named, and counts as done.
TEST(BatchConversion, LeavesTheDocNamedLikeTheTemplateAlone)
{
    BatchFolder b;
    const QString named = b.folder.write("a.doc", "legacy a");
    b.folder.write("b.doc", "legacy b");
    const QString model = writeDocx(b.folder.file("a.docx"), table({row({"1"})}));
    const QByteArray before = bytesOf(model);
    QStringList noted;

    const LegacyOutcome outcome = convertLegacyDocuments(
        b.folder.path(),
        {b.word, std::make_shared<FakeProcessQuery>(b.log, std::vector<int>{0}), std::make_shared<FakeClock>(b.log)},
        [&](const QString &file, int done, int all) {
            noted << QStringLiteral("%1 %2/%3").arg(QFileInfo(file).fileName()).arg(done).arg(all);
        },
        2, model);

    QStringList expected = {"batch b.doc, 2 at once"};
    expected << deleted;
    EXPECT_EQ(b.log->calls, expected);
    EXPECT_EQ(b.files(), QStringList({"a.doc", "a.docx", "b.docx"}));
    EXPECT_EQ(bytesOf(model), before);
    ASSERT_EQ(outcome.kept.size(), 1u);
    EXPECT_EQ(outcome.kept[0].file, named);
    EXPECT_EQ(outcome.kept[0].reason, "与模板同名，未转换");
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_EQ(noted, QStringList({"b.doc 0/2", "b.doc 1/2", "a.doc 1/2"}));
}
