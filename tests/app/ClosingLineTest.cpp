// The window's one closing line in its status bar after a run, without a modal box, and the
// details behind it one click away.
#include "WindowWithFakes.h"

#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>

using namespace formsift;
using namespace formsift::test;

namespace {

// The widgets are found by object name on each call, so the window must keep the names used here;
// findChild gives null for an unknown one. The details view is searched for from the window, not
// from the status bar that holds the label and the button.
class TheClosingLine : public WindowWithFakes {
protected:
    QString line() { return w().statusbar->findChild<QLabel *>("closingLine")->text(); }
    QPushButton *detailsButton() { return w().statusbar->findChild<QPushButton *>("detailsButton"); }
    QWidget *detailsView() { return w().findChild<QWidget *>("detailsView"); }
    QString detailsText() { return detailsView()->findChild<QPlainTextEdit *>()->toPlainText(); }

    // A template of two rows that takes the second cell of each, without labels.
    QString labellessTemplate() { return writeDocx(elsewhere.file("模板.docx"), table({row({"", "2"}), row({"", "3"})})); }

    // Keeps the template out of the folder that is run, so that the folder holds nothing but the
    // documents to be counted.
    TempFolder elsewhere;
};

} // namespace

TEST_F(TheClosingLine, ASummaryEndsWithOneLineAndItsDetailsOneClickAway)
{
    writeDocx(folder.file("a.docx"), table({row({"甲", "1"}), row({"乙", "2"})}));
    // The first row has a third cell where the template's has two, yet its second cell is still
    // there to be taken: another layout, but no error.
    writeDocx(folder.file("b.docx"), table({row({"甲", "1", "多"}), row({"乙", "2"})}));
    writeDocx(folder.file("c.docx"), para("没有表格"));
    chooseFolder(folder.path());
    chooseTemplate(labellessTemplate());

    userClick(w().pushButton_2);

    // The first number takes in the failed document as well: a.docx and b.docx went in, c.docx has
    // no table, which makes 3 with 1 failed.
    EXPECT_EQ(line(), "完成：3 个文档，1 个出错，1 个版式与模板不同");
    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_TRUE(fake.dialogs->boxes.empty());
    // Catches a modal box opened through Qt directly, which the fake dialogs would not record.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The document of another layout still went in; error.txt keeps one name a line.
    EXPECT_TRUE(fake.log->calls.contains("row 2 [2=1, 3=2]")) << fake.log->calls.join('\n').toStdString();
    EXPECT_EQ(bytesOf(folder.file("error.txt")), "c.docx\r\n");

    ASSERT_TRUE(detailsButton()->isVisible());
    EXPECT_EQ(detailsButton()->text(), "详情");
    userClick(detailsButton());

    ASSERT_TRUE(detailsView()->isVisible());
    EXPECT_FALSE(detailsView()->isModal());
    EXPECT_EQ(detailsView()->windowModality(), Qt::NonModal);
    // Failures come first, then the differing layouts, with a blank line between the groups; row
    // numbers count from 1.
    EXPECT_EQ(detailsText(), "出错的文档（1 个）：\n"
                             "c.docx: 没有第1个表格行\n"
                             "\n"
                             "版式与模板不同的文档（1 个）：\n"
                             "b.docx: 第1个表格行");
    // The window stays usable beside it.
    EXPECT_TRUE(w().pushButton_2->isEnabled());
}

TEST_F(TheClosingLine, ALabelledTemplateCountsTheDocumentsAlignedByItsLabels)
{
    writeDocx(folder.file("a.docx"), table({row({"姓名", "张伟"}), row({"电话", "123"})}));
    // The extra row moves "电话" from the second row to the third, so only its label still leads to
    // the value for column 3.
    writeDocx(folder.file("b.docx"), table({row({"姓名", "李娜"}), row({"备注", "无"}), row({"电话", "456"})}));
    chooseFolder(folder.path());
    chooseTemplate(writeDocx(elsewhere.file("模板.docx"), table({row({"姓名", "2"}), row({"电话", "3"})})));

    userClick(w().pushButton_2);

    EXPECT_EQ(line(), "完成：2 个文档，1 个已按标签对齐");
    userClick(detailsButton());
    EXPECT_EQ(detailsText(), "已按标签对齐的文档（1 个）：\nb.docx: 多出第2个表格行“备注”");
}

TEST_F(TheClosingLine, ARunWithNothingToTellHasNoDetailsAndAnOpenDetailsViewGoes)
{
    writeDocx(folder.file("a.docx"), table({row({"甲", "1"}), row({"乙", "2"})}));
    writeDocx(folder.file("c.docx"), para("没有表格"));
    chooseFolder(folder.path());
    chooseTemplate(labellessTemplate());
    userClick(w().pushButton_2);
    userClick(detailsButton());
    ASSERT_TRUE(detailsView()->isVisible());

    // Without the failed document the second run has nothing to detail, while the view opened
    // after the first run is still showing.
    QFile::remove(folder.file("c.docx"));
    userClick(w().pushButton_2);

    EXPECT_EQ(line(), "完成：1 个文档");
    EXPECT_FALSE(detailsButton()->isVisible());
    // The hidden view must still be a child of the window, since it is looked up again here.
    EXPECT_FALSE(detailsView()->isVisible());
}

TEST_F(TheClosingLine, AClassificationCountsItsCategoriesAndDocuments)
{
    writeDocx(folder.file("a.docx"), table({row({"甲", "1"})}));
    writeDocx(folder.file("b.docx"), table({row({"乙", "2"})}));
    // One cell in its row instead of two makes the second category; a.docx and b.docx share the
    // first although their texts differ.
    writeDocx(folder.file("c.docx"), table({row({"丙"})}));
    chooseClassify();
    chooseFolder(folder.path());

    userClick(w().pushButton_2);

    EXPECT_EQ(line(), "完成：2 类，3 个文档");
    EXPECT_FALSE(detailsButton()->isVisible());
    EXPECT_TRUE(fake.dialogs->warnings.empty());
}

// A run that ends early shows its box as before; the line does not claim it was done, and the
// next run's line takes its place.
TEST_F(TheClosingLine, AnInterruptedRunIsNotDone)
{
    writeDocx(folder.file("a.docx"), table({row({"甲", "1"}), row({"乙", "2"})}));
    chooseFolder(folder.path());
    // Plain bytes under a .docx name: the template itself cannot be read, so the run ends instead
    // of counting a failed document.
    chooseTemplate(elsewhere.write("坏模板.docx", "not a document"));

    userClick(w().pushButton_2);

    ASSERT_EQ(fake.dialogs->warnings.size(), 1u);
    EXPECT_EQ(fake.dialogs->warnings.front().title, "运行中断");
    EXPECT_EQ(line(), "运行中断");
    EXPECT_FALSE(detailsButton()->isVisible());

    // Only the template is replaced; the folder chosen before stays in use.
    chooseTemplate(labellessTemplate());
    userClick(w().pushButton_2);

    EXPECT_EQ(line(), "完成：1 个文档");
}
