// "打开结果", "出错列表" and "相关说明".
#include "WindowWithFakes.h"

#include "app/HelpBox.h"
#include "support/QtPrinting.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>

using namespace formsift;
using namespace formsift::test;

namespace {

using Commands = WindowWithFakes;

// Both help tests compare this text whole, leading line feed included, so a change to the wording
// of the help has to be made here too.
const QString helpText = QStringLiteral("\n"
                                        "使用前请仔细阅读以下说明:\n"
                                        "0. 注意数据备份;\n"
                                        "1. 表格无变化或提取内容位于变化部分前则无需分类;\n"
                                        "2. 分类后每个类别需分别制作模板文件进行汇总;\n"
                                        "3. [模板]:在相应单元格填Excel列数并删除所有内容;\n"
                                        "4. [数字前加单引号]:可避免手机号等科学记数法;\n"
                                        "5. [首列添加序号]:首列为序号而非数据可勾选;\n"
                                        "6. [保存结果文件]:后台运行保存否则前台显示结果;\n"
                                        "7. [对日期格式化]:统一为2021.01.01格式;\n"
                                        "8. [Excel后台运行]:不显示Excel操作窗口;\n"
                                        "9. doc会转换为docx并删除原doc;\n"
                                        "10. 数据出错与否最好都手动核查.");

// Kept with its line breaks and indentation, because styleSheet() returns the string as it was set
// and the comparison is exact.
const QString helpStyle =
    QStringLiteral("\n"
                   "            QMessageBox { width:140px;height:20px;text-align:center;font-size:20px; };\n"
                   "            QPushButton { background-color: rgb(255, 85, 0); color: rgb(85, 255, 0); }");

} // namespace

TEST_F(Commands, ResultOpensWhatTheCurrentModeAndFolderPointAt)
{
    struct Case {
        const char *name;
        bool classify;
        bool save;
        QString opened; // under the current folder; empty when nothing opens
    };
    const Case cases[] = {
        {"classify", true, false, "/_cate/"},
        {"summary, saved", false, true, "/result.xlsx"},
        {"summary, not saved", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        // Cleared so that the comparison below sees the click of this case alone.
        fake.shell->opened.clear();
        // A folder chosen earlier, replaced below by 这次: the path that opens must follow the later
        // choice. Neither path is created by the test, so RecordingShell::open records it and
        // returns false.
        chooseFolder(QStringLiteral("/纸面/上次"));
        chooseTemplate(QStringLiteral("/纸面/模板.docx"));
        if (c.classify)
            chooseClassify();
        // The box starts ticked, so one click turns saving off. The classify case clicks it as
        // well and must still open its folder.
        if (!c.save)
            userClick(w().checkBox_3);
        chooseFolder(QStringLiteral("/纸面/这次"));
        w().pushButton_5->setEnabled(true); // as an earlier run leaves it
        // Any value but 0 would do; it lets the check below prove that the click resets the bar.
        w().progressBar->setValue(40);

        userClick(w().pushButton_5);

        // For the classify case this gives "/纸面/这次/_cate/"; for the summary that is not saved the
        // list is empty, so the shell must not be called at all.
        const QStringList expected =
            c.opened.isEmpty() ? QStringList() : QStringList({QStringLiteral("/纸面/这次") + c.opened});
        EXPECT_EQ(fake.shell->opened, expected);
        EXPECT_EQ(w().progressBar->value(), 0);
        EXPECT_TRUE(w().pushButton_5->isEnabled()) << "a failure to open changes nothing";
        EXPECT_TRUE(fake.dialogs->warnings.empty());
    }
}

TEST_F(Commands, ErrorListOpensErrorTxtAndWithoutOneDisablesItsButton)
{
    const QString errors = folder.write("error.txt", "b.docx\r\n");
    chooseClassify();
    chooseFolder(folder.path());
    w().pushButton_6->setEnabled(true);
    w().progressBar->setValue(40);

    userClick(w().pushButton_6);

    // The file exists, so the shell reports success and the button stays enabled.
    EXPECT_EQ(fake.shell->opened, QStringList({errors}));
    EXPECT_TRUE(w().pushButton_6->isEnabled());
    EXPECT_EQ(w().progressBar->value(), 0);

    QFile::remove(errors);
    // Raised again, since the first click brought it back to 0 and the failing click has to reset
    // it too.
    w().progressBar->setValue(40);
    userClick(w().pushButton_6);

    // The same path appears twice because the shell is asked even when the file is gone; its false
    // answer is what goes with the disabled button.
    EXPECT_EQ(fake.shell->opened, QStringList({errors, errors}));
    EXPECT_FALSE(w().pushButton_6->isEnabled());
    EXPECT_EQ(w().progressBar->value(), 0);
    EXPECT_TRUE(fake.dialogs->warnings.empty());
}

TEST_F(Commands, ExplainShowsTheHelpBox)
{
    userClick(w().pushButton);

    // Asserted, because front() below needs a box to be there.
    ASSERT_EQ(fake.dialogs->boxes.size(), 1u);
    const ScriptedDialogs::Message &box = fake.dialogs->boxes.front();
    EXPECT_EQ(box.parent, nullptr);
    EXPECT_EQ(box.title, "说明");
    EXPECT_EQ(box.text, helpText);
}

// Inspects the real message box without showing it, whereas the test above sees what reached the
// scripted dialogs.
TEST(HelpBox, TitleButtonStyleAndTextAreExactlyTheHelp)
{
    const std::unique_ptr<QMessageBox> box = helpBox();

    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->windowTitle(), "说明");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().front()->text(), "我已知晓=。=");
    EXPECT_EQ(box->buttonRole(box->buttons().front()), QMessageBox::AcceptRole);
    EXPECT_EQ(box->styleSheet(), helpStyle);
    EXPECT_EQ(box->text(), helpText);
}
