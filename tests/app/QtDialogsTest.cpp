/*
 * Drives the real Qt dialogs behind qtDialogs() and checks what they display and what each call
 * returns. The calls block until their dialog closes, so a test first queues its answer with
 * whenShown and only then makes the call. The queued answer inspects the dialog, then accepts or
 * rejects it. A chosen or typed value comes back as a string, a cancel as std::nullopt.
 */
#include "app/Dialogs.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace formsift;
using formsift::test::TempFolder;

namespace {

// Answers the next modal dialog, once it is up, with the given steps.
template <typename Dialog>
void whenShown(std::function<void(Dialog *)> answer)
{
    // A zero timer waits for an event loop, here the one the dialog runs, so the dialog is up when
    // it fires. The answer must close it, or the call under test would not return.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog of the expected kind is up";
            // A dialog of another kind is closed too, so that the blocked call returns and the
            // test can end.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        answer(dialog);
    });
}

} // namespace

TEST(QtDialogs, FolderDialogHasTheCaptionAndACancelChoosesNothing)
{
    QWidget parent;
    TempFolder folder;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "选择Word文件所在文件夹");
        EXPECT_EQ(dialog->parentWidget(), &parent);
        EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
        dialog->setDirectory(folder.path());
        // QFileDialog makes accept() protected while QDialog has it public; the call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(qtDialogs()->folder(&parent, "选择Word文件所在文件夹"), folder.path());

    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(qtDialogs()->folder(&parent, "选择Word文件所在文件夹"), std::nullopt);
}

TEST(QtDialogs, OpenFileDialogHasTheCaptionAndTheDocxFilterAndOpensInTheFolder)
{
    QWidget parent;
    TempFolder folder;
    const QString chosen = folder.write("模板.docx", "x");
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "选择模板文件");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Docx文件(*.docx)"});
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->directory().absolutePath(), folder.path());
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(qtDialogs()->openFile(&parent, "选择模板文件", "Docx文件(*.docx)", folder.path()), chosen);

    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(qtDialogs()->openFile(&parent, "选择模板文件", "Docx文件(*.docx)", QString()), std::nullopt);
}

TEST(QtDialogs, MultiLineTextTellsAnEmptyAnswerFromACancel)
{
    QWidget parent;
    const QString title = "日期格式化";
    const QString label = "日期所在Excel表列数(多列换行表示):";
    whenShown<QInputDialog>([&](QInputDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_EQ(dialog->labelText(), label);
        EXPECT_EQ(dialog->textValue(), "");
        // The plain text editor is what takes several lines, as the answer below needs.
        EXPECT_NE(dialog->findChild<QPlainTextEdit *>(), nullptr);
        dialog->setTextValue("3\n5");
        dialog->accept();
    });
    EXPECT_EQ(qtDialogs()->multiLineText(&parent, title, label), "3\n5");

    // Accepting with nothing typed gives an empty string. The last case types "3" and still gets
    // std::nullopt, since rejecting discards the text.
    whenShown<QInputDialog>([](QInputDialog *dialog) { dialog->accept(); });
    EXPECT_EQ(qtDialogs()->multiLineText(&parent, title, label), "");

    whenShown<QInputDialog>([](QInputDialog *dialog) {
        dialog->setTextValue("3");
        dialog->reject();
    });
    EXPECT_EQ(qtDialogs()->multiLineText(&parent, title, label), std::nullopt);
}

TEST(QtDialogs, WarningShowsTitleAndTextOverTheParent)
{
    QWidget parent;
    // warning() returns nothing, so this flag is what proves that the checks in the answer ran.
    bool shown = false;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        shown = true;
        EXPECT_EQ(box->parentWidget(), &parent);
        EXPECT_EQ(box->windowTitle(), "运行中断");
        EXPECT_EQ(box->text(), "/文件夹/a.doc: 无法打开文档");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->buttons().size(), 1);
        box->accept();
    });
    qtDialogs()->warning(&parent, "运行中断", "/文件夹/a.doc: 无法打开文档");
    EXPECT_TRUE(shown);
}

TEST(QtDialogs, ShowModalShowsTheBoxItselfUntilItIsClosed)
{
    QMessageBox box;
    box.setText("说明");
    QMessageBox *shown = nullptr;
    whenShown<QMessageBox>([&](QMessageBox *up) {
        shown = up;
        up->accept();
    });
    qtDialogs()->showModal(box);
    // The same address means the caller's own box was shown, not a copy of it.
    EXPECT_EQ(shown, &box);
}
