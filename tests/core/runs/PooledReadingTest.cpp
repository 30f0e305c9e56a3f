// The runs read their documents on several threads and must show and write exactly what
// the run on one thread shows and writes.

#include "classify/ClassificationRun.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "summary/RecordingSpreadsheet.h"
#include "summary/SummaryRun.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

namespace formsift {
namespace {

using test::RecordingObserver;
using test::RecordingSpreadsheet;
using test::TempFolder;
using test::bytesOf;
using test::contentsBelow;
using test::row;
using test::table;
using test::writeDocx;

constexpr int pooledJobs = 4;

// Copies only the files directly in the folder, not those in subfolders. A failed ASSERT returns
// from this helper alone, so the calling test still goes on.
void copyFolder(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + "/" + name, to + "/" + name)) << name.toStdString();
}

// Forty forms in two layouts, with documents that fail at known places: garbage named
// .docx at 5 and 23, a form short of the template's second row at 11; and Word's owner
// file of an open form, which is left out.
void writeFormsWithFailures(const TempFolder &folder)
{
    for (int i = 0; i < 40; ++i) {
        // Padded to two digits, so that order by name is order by number: 5 gives "f05.docx",
        // before "f11.docx".
        const QString name = QStringLiteral("f%1.docx").arg(i, 2, 10, QLatin1Char('0'));
        const QString n = QString::number(i);
        if (i == 5 || i == 23)
            folder.write(name, "not a package " + n.toUtf8());
        else if (i == 11)
            writeDocx(folder.file(name), table({row({"姓名", "某" + n})}));
        else if (i % 3 == 0)
            writeDocx(folder.file(name), table({row({"姓名", "某" + n, "性别"}), row({"电话", "1380000" + n})}));
        else
            writeDocx(folder.file(name), table({row({"姓名", "某" + n}), row({"电话", "1380000" + n})}));
    }
    // "lock" is no zip archive, so this "~$" name counts as an owner file and not as a form that
    // fails.
    folder.write("~$f07.docx", "lock");
    writeDocx(folder.file("模板.docx"), table({row({"", "2"}), row({"", "3"})}));
}

struct SummaryRecord {
    QStringList spreadsheet;
    QStringList observer;
    QByteArray errors;
    QStringList failed;
};

// Runs one summary with fresh recorders and gathers what it showed and wrote. The folder must
// already hold 模板.docx, and error.txt is read only after the run has ended.
SummaryRecord summarise(const QString &folder, int jobs)
{
    SummaryOptions options;
    options.addSerial = true;
    options.addQuotaMark = true;
    RecordingSpreadsheet spreadsheet;
    RecordingObserver observer;
    const SummaryOutcome outcome =
        runSummary(folder, readSummaryTemplate(folder + "/模板.docx"), options, spreadsheet, observer, readTableRows,
                   jobs);
    return {spreadsheet.log, observer.log, bytesOf(folder + "/error.txt"), outcome.failed};
}

struct ClassificationRecord {
    std::vector<std::string> observer;
    QString failure;
    std::map<QString, QByteArray> copies;
};

ClassificationRecord classify(const QString &folder, int jobs)
{
    test::RecordingObserver observer;
    ClassificationRecord record;
    try {
        runClassification(folder, observer, readTableRows, jobs);
    } catch (const FormsiftError &error) {
        // Relative to the folder, so that failures from two different temporary folders can
        // compare equal.
        record.failure = QDir(folder).relativeFilePath(error.file()) + ": " + error.reason();
    }
    // Reached after a failure too: the record then holds what was shown up to that point and
    // whatever lies in _cate.
    for (const QString &line : observer.log)
        record.observer.push_back(line.toStdString());
    record.copies = contentsBelow(folder + "/_cate");
    return record;
}

// Each run writes into the folder it reads, so the one-thread run and the pooled run get a folder
// each and neither meets the other's output.
class PooledReading : public testing::Test {
protected:
    TempFolder single;
    TempFolder pooled;
};

TEST_F(PooledReading, SummaryOfTheExamplesIsTheSame)
{
    copyFolder(FORMSIFT_SOURCE_DIR "/examples/forms", single.path());
    copyFolder(FORMSIFT_SOURCE_DIR "/examples/forms", pooled.path());
    const SummaryRecord one = summarise(single.path(), 1);
    const SummaryRecord many = summarise(pooled.path(), pooledJobs);
    // Logged paths begin with the run's own folder; with "F" in its place, "<folder>/f05.docx"
    // reads "F/f05.docx" in both logs. The replacement works on the joined copy, so the records
    // stay as they were.
    EXPECT_EQ(many.spreadsheet.join('\n').replace(pooled.path(), "F"), one.spreadsheet.join('\n').replace(single.path(), "F"));
    EXPECT_EQ(many.observer, one.observer);
    EXPECT_EQ(many.errors, one.errors);
}

TEST_F(PooledReading, SummaryWithFailuresAtKnownPlacesIsTheSame)
{
    writeFormsWithFailures(single);
    writeFormsWithFailures(pooled);
    const SummaryRecord one = summarise(single.path(), 1);
    // Fixes the expected failures first; otherwise two runs that were wrong in the same way would
    // still agree.
    ASSERT_EQ(one.failed, QStringList({"f05.docx", "f11.docx", "f23.docx"}));
    for (const int jobs : {2, pooledJobs}) {
        const SummaryRecord many = summarise(pooled.path(), jobs);
        EXPECT_EQ(many.spreadsheet.join('\n').replace(pooled.path(), "F"), one.spreadsheet.join('\n').replace(single.path(), "F"))
            << "jobs " << jobs;
        EXPECT_EQ(many.observer, one.observer) << "jobs " << jobs;
        EXPECT_EQ(many.errors, one.errors) << "jobs " << jobs;
        EXPECT_EQ(many.failed, one.failed) << "jobs " << jobs;
    }
}

TEST_F(PooledReading, ClassificationOfTheExamplesIsTheSame)
{
    copyFolder(FORMSIFT_SOURCE_DIR "/examples/forms", single.path());
    copyFolder(FORMSIFT_SOURCE_DIR "/examples/forms", pooled.path());
    const ClassificationRecord one = classify(single.path(), 1);
    const ClassificationRecord many = classify(pooled.path(), pooledJobs);
    // Two runs that failed alike would compare equal, so the one-thread run must succeed before
    // the comparison means anything.
    ASSERT_TRUE(one.failure.isEmpty()) << one.failure.toStdString();
    EXPECT_EQ(many.failure, one.failure);
    EXPECT_EQ(many.observer, one.observer);
    EXPECT_EQ(many.copies, one.copies);
    // A fixed count, since two empty maps would be equal as well.
    EXPECT_EQ(one.copies.size(), 7u);
}

TEST_F(PooledReading, ClassificationEndsAtTheSameDocumentAndCopiesNothing)
{
    writeFormsWithFailures(single);
    writeFormsWithFailures(pooled);
    const ClassificationRecord one = classify(single.path(), 1);
    // The run ends at the first bad form by name, although f11 and f23 are bad too. With several
    // threads a later one may be read earlier, yet f05 must still be the one reported, with the
    // same observer log.
    ASSERT_TRUE(one.failure.startsWith("f05.docx: ")) << one.failure.toStdString();
    const ClassificationRecord many = classify(pooled.path(), pooledJobs);
    EXPECT_EQ(many.failure, one.failure);
    EXPECT_EQ(many.observer, one.observer);
    EXPECT_TRUE(many.copies.empty());
    // Checked apart from the copies, because an empty _cate would also give an empty map.
    EXPECT_FALSE(QFileInfo::exists(pooled.file("_cate")));
}

} // namespace
} // namespace formsift
