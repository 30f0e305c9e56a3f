/*
 * Runs the classification on .docx files written into a temporary folder: they are read, grouped
 * by the cell counts of their table rows, and copied into numbered folders under _cate. Small
 * builders make forms of a known layout, the fixture writes and classifies them, and the tests
 * compare the returned categories, the copies on disk and the progress log. Reading ends before
 * copying starts, so a failure while reading leaves no _cate, whereas a failure while copying
 * keeps the copies made so far.
 */
#include "classify/ClassificationRun.h"
#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "document/TableSignature.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/RecordingObserver.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace formsift {
namespace {

using test::RecordingObserver;
using test::TempFolder;
using test::contentsBelow;
using test::cell;
using test::para;
using test::row;
using test::table;
using test::writeDocx;

// One w:tc that covers several grid columns. It is still a single cell element, so a test can
// widen a cell without changing the row's cell count.
QByteArray spanned(const QString &text, int span)
{
    return "<w:tc><w:tcPr><w:gridSpan w:val=\"" + QByteArray::number(span) + "\"/></w:tcPr>" + para(text)
        + "</w:tc>";
}

// A form of two rows, three cells then two.
QByteArray formOfThreeAndTwo(const QString &name, const QString &remark)
{
    // The labels are fixed and only name and remark vary, so the results of two calls differ in
    // text but share the row lengths 3 and 2.
    return table({row({QStringLiteral("姓名"), name, QStringLiteral("性别")}),
                  row({QStringLiteral("备注"), remark})});
}

// The same form whose first row has four cells.
QByteArray formOfFourAndTwo(const QString &name)
{
    // The one extra cell, rows of 4 and 2 instead of 3 and 2, is enough to put this form into
    // another category.
    return table({row({QStringLiteral("姓名"), name, QStringLiteral("性别"), QStringLiteral("男")}),
                  row({QStringLiteral("备注"), QString()})});
}

// An unreadable file gives a marker text instead of empty bytes, so a missing copy cannot pass for
// an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Lists files and folders alike, sorted by name so that whole lists can be compared. Hidden
// entries are not asked for and do not appear; a missing folder gives an empty list.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The trailing slash is part of the expected path: number 1 in /tmp/x gives /tmp/x/_cate/类别1/, the
// form in which categories and errors name the folder. A file name can be appended directly.
QString categoryFolder(const TempFolder &folder, int number)
{
    return folder.path() + QStringLiteral("/_cate/类别%1/").arg(number);
}

// Reduces each category to a pair that EXPECT_EQ can compare. The order is kept, so a comparison
// also checks the numbering of the categories and the order of documents within them.
std::vector<std::pair<QString, QStringList>> foldersAndDocuments(const Categories &categories)
{
    std::vector<std::pair<QString, QStringList>> result;
    for (const Category &category : categories)
        result.push_back({category.folder, category.documents});
    return result;
}

// googletest builds a new fixture for each test, so folder and log start empty. Within one test
// the observer is shared, and a second run adds to the same log.
class ClassificationRun : public testing::Test {
protected:
    TempFolder folder;
    RecordingObserver observer;

    // Returns the path of the written file, which tests compare with the paths listed in the
    // categories.
    QString document(const QString &name, const QByteArray &body)
    {
        return writeDocx(folder.file(name), body);
    }

    // Keeps only the categories; the test that also needs ownerFiles calls runClassification
    // itself.
    Categories run() { return runClassification(folder.path(), observer).categories; }
};

// Word keeps a hidden "~$NAME" of 162 bytes beside each form it has open. It is no document:
// it is left out and named, and the run goes on. A document whose name only begins the same
// way is still a document.
TEST_F(ClassificationRun, WordsOwnerFilesOfOpenFormsAreLeftOutAndNamed)
{
    const QString a = document(QStringLiteral("a.docx"), formOfThreeAndTwo(QStringLiteral("甲"), QString()));
    // 5 + 157 = 162 bytes. The length 5 is passed explicitly, and zero bytes fill the rest.
    const QString owner = folder.write(QStringLiteral("~$a.docx"), QByteArray("\x04user", 5) + QByteArray(157, '\0'));
    // A real document under an owner file's kind of name: the "~$" prefix alone must not exclude
    // it.
    const QString b = document(QStringLiteral("~$b.docx"), formOfThreeAndTwo(QStringLiteral("乙"), QString()));

    const Classification outcome = runClassification(folder.path(), observer);

    EXPECT_EQ(outcome.ownerFiles, QStringList({owner}));
    EXPECT_EQ(foldersAndDocuments(outcome.categories),
              (std::vector<std::pair<QString, QStringList>>{{categoryFolder(folder, 1), {a, b}}}));
    EXPECT_EQ(namesIn(categoryFolder(folder, 1)), QStringList({"a.docx", "~$b.docx"}));
    // The range is the number of documents plus one. Two documents give 3; had the owner file been
    // counted, it would be 4.
    EXPECT_EQ(observer.log.front(), "range 3");
}

TEST_F(ClassificationRun, SameCellCountsWithOtherTextsAndSpansShareACategory)
{
    const QString a = document(QStringLiteral("a.docx"), formOfThreeAndTwo(QStringLiteral("张三"), QStringLiteral("无")));
    // The first row holds a plain cell, one spanning 2 columns and an empty one: 3 cells over 4
    // columns. The second holds one spanning 3 and a plain one: 2 cells over 4 columns. Cells
    // count, not columns, so the rows are 3 and 2 as in a.docx.
    const QString b = document(
        QStringLiteral("b.docx"),
        table({"<w:tr>" + cell(QStringLiteral("姓名")) + spanned(QStringLiteral("李四"), 2) + cell(QString()) + "</w:tr>",
               "<w:tr>" + spanned(QStringLiteral("备注"), 3) + cell(QStringLiteral("另有说明")) + "</w:tr>"}));

    EXPECT_EQ(foldersAndDocuments(run()),
              (std::vector<std::pair<QString, QStringList>>{{categoryFolder(folder, 1), {a, b}}}));
    EXPECT_EQ(readBytes(categoryFolder(folder, 1) + "a.docx"), readBytes(a));
    EXPECT_EQ(readBytes(categoryFolder(folder, 1) + "b.docx"), readBytes(b));
}

// The layouts come in the order 4+2, 3+2, 3+2, 4+2, 3+2. Category 1 is the layout of 1.docx with
// two documents, although the other layout has three.
TEST_F(ClassificationRun, CategoriesAreNumberedByFirstAppearanceNotSize)
{
    const QString one = document(QStringLiteral("1.docx"), formOfFourAndTwo(QStringLiteral("甲")));
    const QString two = document(QStringLiteral("2.docx"), formOfThreeAndTwo(QStringLiteral("乙"), QString()));
    const QString three = document(QStringLiteral("3.docx"), formOfThreeAndTwo(QStringLiteral("丙"), QStringLiteral("有")));
    const QString four = document(QStringLiteral("4.docx"), formOfFourAndTwo(QStringLiteral("丁")));
    const QString five = document(QStringLiteral("5.docx"), formOfThreeAndTwo(QString(), QString()));

    EXPECT_EQ(foldersAndDocuments(run()),
              (std::vector<std::pair<QString, QStringList>>{{categoryFolder(folder, 1), {one, four}},
                                                            {categoryFolder(folder, 2), {two, three, five}}}));
    EXPECT_EQ(namesIn(categoryFolder(folder, 1)), QStringList({"1.docx", "4.docx"}));
    EXPECT_EQ(namesIn(categoryFolder(folder, 2)), QStringList({"2.docx", "3.docx", "5.docx"}));
    EXPECT_EQ(namesIn(folder.path() + "/_cate"), QStringList({QStringLiteral("类别1"), QStringLiteral("类别2")}));
}

// A body with only a paragraph and a body with nothing in it both give "[]", an ordinary signature
// that gets a category like others. It is number 1 here because a.docx comes first.
TEST_F(ClassificationRun, DocumentsWithoutTablesShareTheEmptySignature)
{
    const QString plain = document(QStringLiteral("a.docx"), para(QStringLiteral("只有正文")));
    const QString form = document(QStringLiteral("b.docx"), formOfThreeAndTwo(QStringLiteral("张三"), QString()));
    const QString empty = document(QStringLiteral("c.docx"), QByteArray());

    EXPECT_EQ(tableSignature(readTableRows(plain)), QStringLiteral("[]"));
    EXPECT_EQ(foldersAndDocuments(run()),
              (std::vector<std::pair<QString, QStringList>>{{categoryFolder(folder, 1), {plain, empty}},
                                                            {categoryFolder(folder, 2), {form}}}));
}

// The two forms agree in the number of cells in each outer and nested row. They differ in the
// nested texts and in the last cell, which has one paragraph in a.docx and three in b.docx.
TEST_F(ClassificationRun, NestedTablesAndMultiLineCellsDoNotSplitALayout)
{
    const auto form = [](const QByteArray &remark, const QString &member, const QString &relation) {
        const QByteArray family = table({row({QStringLiteral("称谓"), QStringLiteral("姓名")}), row({relation, member})});
        // WordprocessingML wants a cell to end with a paragraph, hence the empty one after the
        // nested table.
        return table({row({QStringLiteral("姓名"), QStringLiteral("张三")}),
                      "<w:tr>" + cell(QStringLiteral("家庭成员")) + "<w:tc>" + family + "<w:p/></w:tc></w:tr>",
                      "<w:tr>" + cell(QStringLiteral("备注")) + "<w:tc>" + remark + "</w:tc></w:tr>"});
    };
    const QString a = document(QStringLiteral("a.docx"),
                               form(para(QStringLiteral("一行")), QStringLiteral("李四"), QStringLiteral("父亲")));
    const QString b = document(
        QStringLiteral("b.docx"),
        form(para(QStringLiteral("第一段")) + para(QString()) + para(QStringLiteral("第三段")), QString(),
             QStringLiteral("母亲")));

    EXPECT_EQ(foldersAndDocuments(run()),
              (std::vector<std::pair<QString, QStringList>>{{categoryFolder(folder, 1), {a, b}}}));
}

TEST_F(ClassificationRun, ProgressRunsThroughReadingThenCopying)
{
    document(QStringLiteral("a.docx"), formOfThreeAndTwo(QStringLiteral("甲"), QString()));
    document(QStringLiteral("b.docx"), formOfFourAndTwo(QStringLiteral("乙")));
    document(QStringLiteral("c.docx"), formOfThreeAndTwo(QStringLiteral("丙"), QString()));
    document(QStringLiteral("d.docx"), formOfFourAndTwo(QStringLiteral("丁")));

    run();
    // Four documents give the range 5. Each pass starts at 0 and then goes from 2 to 5, one step
    // per document, so the value 1 does not occur. The result is announced once, after the
    // copying.
    EXPECT_EQ(observer.log,
              QStringList({"range 5", "value 0", "value 2", "value 3", "value 4", "value 5", "value 0", "value 2",
                           "value 3", "value 4", "value 5", "result"}));
}

TEST_F(ClassificationRun, FolderWithoutDocumentsCreatesNothingAndShowsTheResult)
{
    folder.write(QStringLiteral("notes.txt"), "not a form");
    folder.write(QStringLiteral("old.doc"), "legacy");

    EXPECT_TRUE(run().empty());
    EXPECT_EQ(namesIn(folder.path()), QStringList({"notes.txt", "old.doc"}));
    // Without documents the range is 0 + 1 = 1, and both passes still report their starting 0. A
    // .doc file does not count as a document here.
    EXPECT_EQ(observer.log, QStringList({"range 1", "value 0", "value 0", "result"}));
}

TEST_F(ClassificationRun, LeavesTheDocumentsInTheFolderAsTheyWere)
{
    document(QStringLiteral("a.docx"), formOfThreeAndTwo(QStringLiteral("甲"), QString()));
    document(QStringLiteral("B.DOCX"), formOfFourAndTwo(QStringLiteral("乙")));
    folder.write(QStringLiteral("notes.txt"), "kept");
    // Taken before the run, since the comparison below needs the contents of the untouched folder.
    const auto before = contentsBelow(folder.path());

    run();
    auto after = contentsBelow(folder.path());
    // Removes the run's own output from the second snapshot, so that the rest must equal the
    // first. erase returns the following iterator, which keeps the loop valid while it deletes.
    for (auto it = after.begin(); it != after.end();)
        it = it->first.startsWith("_cate/") ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before);
    // The extension matches in upper case too. B.DOCX lands in category 2, so documents are
    // ordered without regard to case; by character code "B" would come before "a" and take
    // category 1.
    EXPECT_EQ(namesIn(categoryFolder(folder, 2)), QStringList({"B.DOCX"}));
}

TEST_F(ClassificationRun, ASecondRunCopiesBesideTheFirst)
{
    const QString a = document(QStringLiteral("a.docx"), formOfFourAndTwo(QStringLiteral("甲")));
    document(QStringLiteral("b.docx"), formOfThreeAndTwo(QStringLiteral("乙"), QString()));
    run();

    // With a.docx gone, b.docx is the first document, so its layout moves from category 2 to
    // category 1 in the second run.
    QFile::remove(a);
    const QString b = document(QStringLiteral("b.docx"), formOfThreeAndTwo(QStringLiteral("乙"), QStringLiteral("改过")));
    document(QStringLiteral("c.docx"), formOfFourAndTwo(QStringLiteral("丙")));
    run();

    // a.docx here and b.docx in category 2 are left from the first run: a run adds to the category
    // folders and does not empty them.
    EXPECT_EQ(namesIn(categoryFolder(folder, 1)), QStringList({"a.docx", "b.docx"}));
    EXPECT_EQ(namesIn(categoryFolder(folder, 2)), QStringList({"b.docx", "c.docx"}));
    // The copy has the changed text, so it comes from the second run.
    EXPECT_EQ(readBytes(categoryFolder(folder, 1) + "b.docx"), readBytes(b));
}

// A failure ends the run with an error naming the file; what was made before stays and the
// result is not shown.
TEST_F(ClassificationRun, UnreadableDocumentEndsTheRunBeforeAnythingIsCopied)
{
    document(QStringLiteral("a.docx"), formOfThreeAndTwo(QStringLiteral("甲"), QString()));
    const QString broken = folder.write(QStringLiteral("b.docx"), "\x01\x02 no package");

    try {
        run();
        FAIL() << "the run went through";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), broken);
        EXPECT_FALSE(error.reason().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/_cate"));
    // The value 3 belongs to b.docx although reading it fails: while reading, the step is reported
    // before the failure ends the run. No second 0 follows, so copying never began.
    EXPECT_EQ(observer.log, QStringList({"range 3", "value 0", "value 2", "value 3"}));
}

TEST_F(ClassificationRun, CopyOntoAFolderOfTheSameNameEndsTheRunKeepingEarlierCopies)
{
    const QString a = document(QStringLiteral("a.docx"), formOfThreeAndTwo(QStringLiteral("甲"), QString()));
    document(QStringLiteral("b.docx"), formOfThreeAndTwo(QStringLiteral("乙"), QString()));
    document(QStringLiteral("c.docx"), formOfThreeAndTwo(QStringLiteral("丙"), QString()));
    // A folder that bears the name of the second copy, so that a.docx is copied before the run
    // fails.
    ASSERT_TRUE(QDir().mkpath(categoryFolder(folder, 1) + "b.docx"));

    try {
        run();
        FAIL() << "the run went through";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), categoryFolder(folder, 1) + "b.docx");
        EXPECT_TRUE(error.reason().contains(QStringLiteral("文件夹"))) << error.message().toStdString();
    }
    EXPECT_EQ(readBytes(categoryFolder(folder, 1) + "a.docx"), readBytes(a));
    // The run stops at the first failure and does not go on to the remaining documents.
    EXPECT_FALSE(QFileInfo::exists(categoryFolder(folder, 1) + "c.docx"));
    // Only the copy of a.docx was reported. Unlike in the reading pass, the step of the failing
    // document is missing.
    EXPECT_EQ(observer.log.back(), "value 2");
}

TEST_F(ClassificationRun, CategoryFolderBlockedByAFileEndsTheRunKeepingEarlierCategories)
{
    const QString a = document(QStringLiteral("a.docx"), formOfThreeAndTwo(QStringLiteral("甲"), QString()));
    document(QStringLiteral("b.docx"), formOfFourAndTwo(QStringLiteral("乙")));
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/_cate"));
    // Only the second category is blocked, so category 1 can be filled first.
    folder.write(QStringLiteral("_cate/类别2"), "a file in the way");

    try {
        run();
        FAIL() << "the run went through";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), categoryFolder(folder, 2));
        EXPECT_TRUE(error.reason().contains(QStringLiteral("文件"))) << error.message().toStdString();
    }
    EXPECT_EQ(readBytes(categoryFolder(folder, 1) + "a.docx"), readBytes(a));
    // The 2 stands for a.docx in category 1; the failure came before the step for b.docx.
    EXPECT_EQ(observer.log.back(), "value 2");
}

TEST_F(ClassificationRun, MissingFolderEndsTheRunNamingIt)
{
    const QString missing = folder.file(QStringLiteral("不存在"));
    try {
        runClassification(missing, observer);
        FAIL() << "the run went through";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.file(), missing);
    }
    // The folder is checked before the progress range is set, so the observer hears nothing.
    EXPECT_TRUE(observer.log.isEmpty());
}

} // namespace
} // namespace formsift
