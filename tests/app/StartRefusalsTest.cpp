// The Start button's run refused before any work: a result that could not be saved, a folder
// another run holds; and Word's owner files left out of the run without a word.
#include "StartFixture.h"

#include "core/FormsiftError.h"
#include "core/runs/FolderLock.h"
#include "support/Files.h"
#include "support/HeldFolder.h"
#include "support/QtPrinting.h"

#include <QCheckBox>
#include <QDir>

using namespace formsift;
using namespace formsift::test;

// A result.xlsx that could not be replaced at the end (read-only, or open in a spreadsheet
// application) is refused before anything is converted or read, so that no work is lost;
// with "保存结果文件" off nothing is saved, so nothing is refused.
TEST_F(Start, ASummaryWhoseResultCannotBeSavedIsRefusedBeforeAnyWork)
{
    writeDoc("a.doc", "甲");
    const QString model = writeDocx(elsewhere.file("模板.docx"), oneCell("2"));
    const QString result = folder.write("result.xlsx", "older");
    folder.write("error.txt", "last run\r\n");
    folder.write(".~lock.result.xlsx#", ",someone,another-machine.example,15.12.2026 10:00,file:///x;");
    chooseFolder(folder.path());
    chooseTemplate(model);

    userClick(w().pushButton_2);

    expectOneWarningNaming(result);
    EXPECT_TRUE(fake.dialogs->warnings.front().text.contains("正在被其他程序打开"));
    EXPECT_TRUE(fake.log->calls.isEmpty()) << fake.log->calls.join('\n').toStdString();
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.doc", "error.txt", "result.xlsx"}));
    EXPECT_EQ(bytesOf(result), "older");

    fake.dialogs->warnings.clear();
    userClick(w().checkBox_3);
    ASSERT_FALSE(w().saveResult);
    userClick(w().pushButton_2);

    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_TRUE(workbookMade());
    EXPECT_EQ(bytesOf(result), "older");
}

// Word keeps a hidden "~$NAME" beside each form it has open, under a .doc name as under a
// .docx one: it is no document, so the run leaves it out without a word.
TEST_F(Start, LeavesOutWordsOwnerFilesOfOpenFormsSilently)
{
    const QByteArray owner = QByteArray("\x04user", 5) + QByteArray(157, '\0');
    writeDoc("a.doc", "甲");
    folder.write("~$a.doc", owner);
    writeDocx(folder.file("b.docx"), oneCell("乙"));
    folder.write("~$b.docx", owner);
    chooseClassify();
    chooseFolder(folder.path());

    userClick(w().pushButton_2);

    EXPECT_TRUE(fake.dialogs->warnings.empty()) << fake.dialogs->warnings.front().text.toStdString();
    EXPECT_EQ(fake.log->calls.filter("write "), QStringList({"write a.doc PART [a.doc, b.docx, ~$a.doc, ~$b.docx]"}));
    EXPECT_EQ(filesIn(folder.path()), QStringList({"a.docx", "b.docx", "~$a.doc", "~$b.docx"}));
    EXPECT_EQ(filesIn(folder.file("_cate/类别1")), QStringList({"a.docx", "b.docx"}));
    EXPECT_EQ(bytesOf(folder.file("~$a.doc")), owner);
}

namespace {

// A converter that notes, each time it is asked whether it still runs, whether the folder is
// held.
class HeldNotingConverter : public FakeConverter {
public:
    explicit HeldNotingConverter(QString folder) : FakeConverter(std::make_shared<RunLog>()), folder_(std::move(folder))
    {
        conversion = writeFakeConversion;
    }
    bool stillRuns() override
    {
        held << heldByARun(folder_);
        return FakeConverter::stillRuns();
    }
    QList<bool> held;

private:
    QString folder_;
};

} // namespace

// Another window, or formsift-cli, running on the folder: the run is refused before
// anything is converted or read, and the folder is free again once that one has ended.
// A run holds the folder while it goes.
TEST_F(Start, AFolderAnotherRunHoldsIsRefusedBeforeAnyWork)
{
    writeDoc("a.doc", "甲");
    writeDocx(folder.file("b.docx"), oneCell("乙"));
    auto converter = std::make_shared<HeldNotingConverter>(folder.path());
    fake.platform.converter = converter;
    openWindow();
    chooseClassify();
    chooseFolder(folder.path());
    {
        const FolderLock anotherRun(folder.path());

        userClick(w().pushButton_2);

        expectOneWarningNaming(folder.path());
        EXPECT_TRUE(fake.dialogs->warnings.front().text.endsWith("另一个 Formsift 正在处理这个文件夹"));
        EXPECT_TRUE(fake.log->calls.isEmpty()) << fake.log->calls.join('\n').toStdString();
        EXPECT_EQ(filesIn(folder.path()), QStringList({"a.doc", "b.docx"}));
    }
    fake.dialogs->warnings.clear();

    userClick(w().pushButton_2);

    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_EQ(converter->held, QList<bool>({true}));
    EXPECT_EQ(filesIn(folder.file("_cate/类别1")), QStringList({"a.docx", "b.docx"}));
    EXPECT_FALSE(heldByARun(folder.path()));
}
