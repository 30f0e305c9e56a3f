// The Start button's run against fakes: the .doc files converted and deleted one after the
// other, then the chosen operation; a failure that ends the run shown once.
#include "StartFixture.h"

#include "core/runs/Jobs.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace formsift;
using namespace formsift::test;

// Drives whole runs through the window: a test fills a temporary folder, picks operation, folder
// and template by clicking the window's own buttons, then clicks pushButton_2 and compares what is
// left. The evidence comes from three places: the files on disk, the ordered log the fakes write,
// and the warnings recorded instead of shown. Choices must come before the click, and a dialog's
// scripted answer is queued just before the button that asks for it. The cases go from a run with
// nothing chosen, through complete runs, to runs that end early at the template, a conversion, the
// output folder or the document folder.
TEST_F(Start, AnEmptyFolderPathListsConvertsAndRunsNothing)
{
    // Where an empty path would lead: the working directory, with a .doc in it.
    writeDoc("a.doc", "甲");
    const WorkingDirectory here(folder.path());
    chooseClassify();
    chooseFolder(elsewhere.path());
    // A cancelled dialog must clear the folder chosen just before, not keep it; the two assertions
    // below make sure that the click really starts from an empty path with the button enabled.
    chooseFolder(std::nullopt);
    ASSERT_TRUE(w().wordPath.isEmpty());
    ASSERT_TRUE(w().pushButton_2->isEnabled());

    userClick(w().pushButton_2);

    EXPECT_TRUE(fake.log->calls.isEmpty()) << fake.log->calls.join('\n').toStdString();
    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.doc"}));
    EXPECT_FALSE(QFileInfo::exists(folder.file("_cate")));
    // QProgressBar shows no value while its value lies below the minimum, as it does before a
    // first setValue or after reset().
    EXPECT_LT(w().progressBar->value(), w().progressBar->minimum()) << "the bar still shows a value";
}

TEST_F(Start, ConvertsAndDeletesEachDocInTurnThenSummarisesTheConvertedDocuments)
{
    writeDoc("a.doc", "甲");
    writeDoc("b.doc", "乙");
    writeDocx(folder.file("c.docx"), oneCell("丙"));
    const QString model = writeDocx(elsewhere.file("模板.docx"), oneCell("2"));
    // One answer is used up per look: yes leads to a sleep and a second look, which says no.
    // Nothing is left for b.doc, and the log shows that this counts as no longer running.
    fake.converter->running = {true, false}; // Word still there at the first look
    chooseFolder(folder.path());
    chooseTemplate(model);

    userClick(w().pushButton_2);

    // The brackets list the folder at the moment of each write. At b.doc's write a.docx stands
    // where a.doc was, so the first original is gone before the second result is written. The
    // workbook comes only after both conversions, and the template's cell "2" sends each text to
    // column 2.
    const QStringList expected({
        QStringLiteral("convert a.doc b.doc, %1 at once").arg(defaultJobs()),
        "write a.doc PART [a.doc, b.doc, c.docx]",
        "still runs: yes",
        "sleep 3",
        "still runs: no",
        "write b.doc PART [a.docx, b.doc, c.docx]",
        "still runs: no",
        "workbook",
        "row 1 [2=甲]",
        "row 2 [2=乙]",
        "row 3 [2=丙]",
        "save result.xlsx",
    });
    EXPECT_EQ(fake.log->calls.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.docx", "b.docx", "c.docx"}));
    EXPECT_TRUE(fake.dialogs->warnings.empty());
    // The bar ends on the summary's own range, one more than its three documents, and not on the
    // two conversions before it.
    EXPECT_EQ(w().progressBar->maximum(), 4);
    EXPECT_EQ(w().progressBar->value(), 4);
    EXPECT_TRUE(w().pushButton_5->isEnabled());
    // No document failed, so there is no error list to open; pushButton_5 depends only on the run
    // having reached its end.
    EXPECT_FALSE(w().pushButton_6->isEnabled());
}

TEST_F(Start, ClassifiesAfterConverting)
{
    writeDoc("a.doc", "甲");
    writeDocx(folder.file("b.docx"), oneCell("乙"));
    chooseClassify();
    chooseFolder(folder.path());

    userClick(w().pushButton_2);

    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.docx", "b.docx"}));
    // The texts differ but both documents hold a table of one cell, so they share one category;
    // a.docx can be here only if the conversion came before the classification.
    EXPECT_EQ(filesIn(folder.file("_cate/类别1")), QStringList({"a.docx", "b.docx"}));
    EXPECT_FALSE(workbookMade());
    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_TRUE(w().pushButton_5->isEnabled());
    EXPECT_EQ(w().progressBar->maximum(), 3);
}

TEST_F(Start, ADocxFileInTheSummaryThatFailsIsListedAndEnablesTheErrorList)
{
    writeDocx(folder.file("a.docx"), oneCell("甲"));
    // Without a table there is no row to match the template's, so this document fails while a.docx
    // still goes through.
    writeDocx(folder.file("b.docx"), para("no table"));
    chooseFolder(folder.path());
    chooseTemplate(writeDocx(elsewhere.file("模板.docx"), oneCell("2")));

    userClick(w().pushButton_2);

    // One failed document does not end the run: it goes to error.txt, and a warning is kept for
    // failures that stop everything.
    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_TRUE(w().pushButton_6->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(folder.file("error.txt")));
}

TEST_F(Start, ATemplateThatCannotBeReadEndsTheRunWithAWarning)
{
    writeDocx(folder.file("a.docx"), oneCell("甲"));
    // The template lies outside the document folder, so it cannot be taken for one of the
    // documents.
    const QString model = elsewhere.write("模板.docx", "not a document");
    chooseFolder(folder.path());
    chooseTemplate(model);

    userClick(w().pushButton_2);

    expectOneWarningNaming(model);
    EXPECT_FALSE(workbookMade());
    EXPECT_FALSE(w().pushButton_5->isEnabled());
}

TEST_F(Start, ARefusedTemplateEndsTheRunBeforeAnyDocIsConvertedOrAnyFileTouched)
{
    writeDoc("a.doc", "甲");
    // Output of an earlier run, planted so that the checks below can tell an untouched file from
    // one emptied or rewritten.
    folder.write("error.txt", "old.docx\r\n");
    folder.write("result.xlsx", "older result");
    const QString model = writeDocx(elsewhere.file("模板.docx"), table({row({"姓名", "3列"})}));
    chooseFolder(folder.path());
    chooseTemplate(model);

    userClick(w().pushButton_2);

    // A failed ASSERT inside the helper returns only from the helper. Without this wrapper the
    // test would go on to front() of a list that may be empty.
    ASSERT_NO_FATAL_FAILURE(expectOneWarningNaming(model));
    EXPECT_EQ(fake.dialogs->warnings.front().text,
              model + ": 第1个表格行第2个单元格中的“3列”不是列号：列号应是 1 到 16384 的整数");
    EXPECT_TRUE(fake.log->calls.isEmpty()) << fake.log->calls.join('\n').toStdString();
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.doc", "error.txt", "result.xlsx"}));
    EXPECT_EQ(bytesOf(folder.file("error.txt")), "old.docx\r\n");
    EXPECT_EQ(bytesOf(folder.file("result.xlsx")), "older result");
}

TEST_F(Start, AWordFailureEndsTheRunWhatWasConvertedStaysAndTheWindowRunsAgain)
{
    writeDoc("a.doc", "甲");
    const QString second = writeDoc("b.doc", "乙");
    writeDocx(folder.file("c.docx"), oneCell("丙"));
    fake.converter->refused.insert(second);
    chooseClassify();
    chooseFolder(folder.path());

    userClick(w().pushButton_2);

    expectOneWarningNaming(second);
    // a.doc was converted and replaced before Word refused b.doc, which keeps its original;
    // nothing is rolled back.
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.docx", "b.doc", "c.docx"}));
    EXPECT_FALSE(QFileInfo::exists(folder.file("_cate")));
    EXPECT_FALSE(w().pushButton_5->isEnabled());

    fake.converter->refused.clear();
    ASSERT_TRUE(w().pushButton_2->isEnabled());
    userClick(w().pushButton_2);

    // The list is not cleared between the runs, so a size of still 1 means that the second run
    // added no warning.
    EXPECT_EQ(fake.dialogs->warnings.size(), 1u);
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.docx", "b.docx", "c.docx"}));
    EXPECT_EQ(filesIn(folder.file("_cate/类别1")), QStringList({"a.docx", "b.docx", "c.docx"}));
    EXPECT_TRUE(w().pushButton_5->isEnabled());
}

TEST_F(Start, ACategoryFolderThatCannotBeMadeEndsTheRunWithAWarning)
{
    writeDocx(folder.file("a.docx"), oneCell("甲"));
    // A plain file holds the name, so neither _cate nor a folder below it can be made.
    folder.write("_cate", "a file where the folder would go");
    chooseClassify();
    chooseFolder(folder.path());

    userClick(w().pushButton_2);

    ASSERT_EQ(fake.dialogs->warnings.size(), 1u);
    EXPECT_EQ(fake.dialogs->warnings.front().title, "运行中断");
    // The path named may be _cate or the category folder below it, so the text only has to contain
    // it.
    EXPECT_TRUE(fake.dialogs->warnings.front().text.contains(folder.file("_cate")))
        << fake.dialogs->warnings.front().text.toStdString();
    EXPECT_FALSE(w().pushButton_5->isEnabled());
}

TEST_F(Start, AFolderGoneSinceItWasChosenEndsTheRunWithAWarning)
{
    const QString gone = folder.file("已删除");
    ASSERT_TRUE(QDir().mkdir(gone));
    chooseClassify();
    chooseFolder(gone);
    // rmdir removes only an empty folder, hence nothing is written into it before; it has to exist
    // when chosen and be gone at the click.
    ASSERT_TRUE(QDir().rmdir(gone));

    userClick(w().pushButton_2);

    expectOneWarningNaming(gone);
    EXPECT_TRUE(fake.log->calls.isEmpty());
}

TEST_F(Start, AnUnexpectedFailureEndsTheRunWithAWarningInsteadOfClosingTheWindow)
{
    writeDoc("a.doc", "甲");
    // Word that cannot even start for want of memory.
    fake.converter->conversion = [](const QString &, const QString &) { throw std::bad_alloc(); };
    chooseClassify();
    chooseFolder(folder.path());

    userClick(w().pushButton_2);

    ASSERT_EQ(fake.dialogs->warnings.size(), 1u);
    EXPECT_EQ(fake.dialogs->warnings.front().title, "运行中断");
    // This text names no file, so expectOneWarningNaming, which wants a path and a colon in front,
    // does not fit here.
    EXPECT_EQ(fake.dialogs->warnings.front().text, "内存不足，运行无法继续");
    EXPECT_TRUE(QFileInfo::exists(folder.file("a.doc")));
}

// Start has the converter convert the folder's .doc files with one converter per core at
// most, and the progress bar counts the files converted of all: here Word refuses the second.
TEST_F(Start, ConvertsTheDocsWithOneConverterPerCoreAndCountsTheFilesConvertedOnTheProgressBar)
{
    writeDoc("a.doc", "甲");
    const QString second = writeDoc("b.doc", "乙");
    fake.converter->refused.insert(second);
    chooseClassify();
    chooseFolder(folder.path());

    userClick(w().pushButton_2);

    expectOneWarningNaming(second);
    // The log stops at b.doc's write: the refusal ends the run before another look at whether Word
    // still runs.
    EXPECT_EQ(fake.log->calls,
              QStringList({QStringLiteral("convert a.doc b.doc, %1 at once").arg(defaultJobs()),
                           "write a.doc PART [a.doc, b.doc]", "still runs: no", "write b.doc PART [a.docx, b.doc]"}));
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.docx", "b.doc"}));
    EXPECT_EQ(w().progressBar->maximum(), 2);
    // One of two conversions succeeded, so the bar stays at 1 of 2; the refused file is not
    // counted.
    EXPECT_EQ(w().progressBar->value(), 1);
}
