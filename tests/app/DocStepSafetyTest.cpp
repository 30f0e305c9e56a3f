// The window's .doc step deletes nothing that is not its own: a .doc named like the template
// is not converted onto it, and a .doc that changes while it is converted is converted again or
// kept, its failure one click away in the details.
#include "StartFixture.h"

#include "support/Files.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>

using namespace formsift;
using namespace formsift::test;

namespace {

class DocStep : public Start {
protected:
    QString line() { return w().statusbar->findChild<QLabel *>("closingLine")->text(); }

    QString details()
    {
        userClick(w().statusbar->findChild<QPushButton *>("detailsButton"));
        return w().findChild<QWidget *>("detailsView")->findChild<QPlainTextEdit *>()->toPlainText();
    }
};

} // namespace

TEST_F(DocStep, LeavesTheDocNamedLikeTheTemplateAndSummarisesTheOthers)
{
    const QString model = writeDocx(folder.file("模板.docx"), oneCell("1"));
    const QString doc = writeDoc("模板.doc", "表");
    writeDocx(folder.file("b.docx"), oneCell("乙"));
    const QByteArray modelBytes = bytesOf(model);
    const QByteArray docBytes = bytesOf(doc);
    chooseFolder(folder.path());
    chooseTemplate(model);

    userClick(w().pushButton_2);

    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_EQ(bytesOf(model), modelBytes);
    EXPECT_EQ(bytesOf(doc), docBytes);
    EXPECT_TRUE(fake.log->calls.filter("write ").isEmpty()) << fake.log->calls.join('\n').toStdString();
    EXPECT_TRUE(fake.log->calls.contains("row 1 [1=乙]")) << fake.log->calls.join('\n').toStdString();
    EXPECT_EQ(line(), "完成：1 个文档");
}

// A .doc that the user changes right after Word has saved it, `changes` times, each change
// making it longer, so that it shows also where two writes fall within one tick of the file
// system's clock.
class ChangedDoc : public DocStep {
protected:
    QString changedText(int change) const { return "新" + QString(100 * change, QLatin1Char('x')); }

    QString runWithChanges(int changes)
    {
        fake.converter->conversion = [this, changes](const QString &doc, const QString &docx) {
            writeFakeConversion(doc, docx);
            if (++saved <= changes)
                writeFakeDoc(doc, oneCell(changedText(saved)));
        };
        const QString doc = writeDoc("a.doc", "旧");
        chooseFolder(folder.path());
        chooseTemplate(writeDocx(elsewhere.file("模板.docx"), oneCell("1")));
        userClick(w().pushButton_2);
        return doc;
    }

    int saved = 0;
};

TEST_F(ChangedDoc, IsConvertedAgainOnItsOwnAndItsNewContentGoesIn)
{
    const QString doc = runWithChanges(1);

    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_EQ(saved, 2);
    EXPECT_FALSE(QFileInfo::exists(doc));
    EXPECT_TRUE(fake.log->calls.contains("row 1 [1=" + changedText(1) + "]"))
        << fake.log->calls.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("error.txt")));
    EXPECT_EQ(line(), "完成：1 个文档");
}

TEST_F(ChangedDoc, IsKeptWithoutADocxOfItsOlderContentWhenItChangesAgain)
{
    const QString doc = runWithChanges(2);

    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(bytesOf(doc), bytesOf(writeFakeDoc(elsewhere.file("expected.doc"), oneCell(changedText(2)))));
    EXPECT_FALSE(QFileInfo::exists(doc + "x"));
    EXPECT_EQ(bytesOf(folder.file("error.txt")), "a.doc\r\n");
    EXPECT_EQ(line(), "完成：1 个文档，1 个出错");
    EXPECT_EQ(details(), "出错的文档（1 个）：\na.doc: 转换期间被修改，未删除");
}
