// The window while a run is under way: the whole job, the .doc step, the summary and the
// classification, runs off the GUI thread, so the window repaints and its progress bar moves;
// every control but the bar is disabled for the whole run and clicks made meanwhile are
// dropped; the window cannot be closed until the run has ended, and then each control is as it
// was, or as the run set it.
#include "WindowWithFakes.h"

#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "support/DocxBuilder.h"
#include "support/QtPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QMouseEvent>
#include <QProgressBar>
#include <QThread>

#include <functional>
#include <new>
#include <stdexcept>

using namespace formsift;
using namespace formsift::test;

namespace {

bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Has the GUI thread run look, where it is set, and waits until it has: the test looks at the
// window while `work` is under way. Work done on the GUI thread leaves nobody to run it, which
// fails the test.
void lookFromTheRun(const char *work, const std::function<void()> &look)
{
    if (onGuiThread())
        ADD_FAILURE() << work << " holds the GUI thread: its events wait until the run ends";
    else if (look)
        QMetaObject::invokeMethod(QCoreApplication::instance(), look, Qt::BlockingQueuedConnection);
}

// The spreadsheet of the summary, which runs `look` as the summary makes its workbook.
class SpreadsheetWatchedFromTheWindow : public Spreadsheet {
public:
    SpreadsheetWatchedFromTheWindow(std::shared_ptr<Spreadsheet> spreadsheet, std::function<void()> look)
        : spreadsheet_(std::move(spreadsheet)), look_(std::move(look))
    {
    }

    std::unique_ptr<ResultWorkbook> newWorkbook() override
    {
        look_();
        return spreadsheet_->newWorkbook();
    }
    void checkReplaceable(const QString &path) const override { spreadsheet_->checkReplaceable(path); }

private:
    std::shared_ptr<Spreadsheet> spreadsheet_;
    std::function<void()> look_;
};

// A click that waits in the event queue, as one made while the GUI thread is busy does.
void queueClick(QPushButton *button)
{
    const QPoint centre = button->rect().center();
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                        button->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                                                        Qt::NoModifier));
}

class LiveWindow : public WindowWithFakes {
protected:
    void SetUp() override
    {
        // Each conversion, the summary's workbook and each reading of a document, the template
        // too, first look at the window from the run (lookFromTheRun).
        fake.converter->conversion = [this](const QString &doc, const QString &docx) {
            lookFromTheRun("the .doc step", duringConversion);
            writeFakeConversion(doc, docx);
        };
        fake.platform.spreadsheet = std::make_shared<SpreadsheetWatchedFromTheWindow>(
            fake.platform.spreadsheet, [this] { lookFromTheRun("the summary", duringSummary); });
        fake.platform.read = [this](const QString &path) {
            lookFromTheRun("reading a document", duringReading);
            return readTableRows(path);
        };
        openWindow();
    }

    // A .doc that the fake Word converts into a document whose one cell holds the text.
    void writeDoc(const QString &name, const QString &text) { writeFakeDoc(folder.file(name), table({row({text})})); }

    QString writeTemplate() { return writeDocx(elsewhere.file("模板.docx"), table({row({"2"})})); }

    // Every control a user could act on, by name.
    QMap<QString, QWidget *> controls()
    {
        QMap<QString, QWidget *> all;
        for (QWidget *control : std::initializer_list<QWidget *>{
                 w().pushButton, w().pushButton_2, w().pushButton_3, w().pushButton_4, w().pushButton_5,
                 w().pushButton_6, w().radioButton, w().radioButton_2, w().comboBox, w().comboBox_2, w().checkBox,
                 w().checkBox_2, w().checkBox_3, w().checkBox_4, w().checkBox_5,
                 w().findChild<QPushButton *>(QStringLiteral("detailsButton"))})
            all.insert(control->objectName(), control);
        return all;
    }

    QMap<QString, bool> enabledStates()
    {
        QMap<QString, bool> states;
        const QMap<QString, QWidget *> all = controls();
        for (auto control = all.begin(); control != all.end(); ++control)
            states.insert(control.key(), control.value()->isEnabled());
        return states;
    }

    // Whether the controls are disabled and the bar is not, a click on "相关说明" queued.
    void expectRunningAndQueueAClick(const char *when)
    {
        SCOPED_TRACE(when);
        for (const auto &[name, enabled] : enabledStates().toStdMap())
            EXPECT_FALSE(enabled) << name.toStdString();
        EXPECT_TRUE(w().progressBar->isEnabled()) << "the bar looks greyed out";
        queueClick(w().pushButton);
        ++looks;
    }

    // What the bar shows: value/maximum.
    QString bar() { return QStringLiteral("%1/%2").arg(w().progressBar->value()).arg(w().progressBar->maximum()); }

    std::function<void()> duringConversion;
    std::function<void()> duringSummary;
    std::function<void()> duringReading;
    int looks = 0;
    TempFolder elsewhere;
};

} // namespace

TEST_F(LiveWindow, TheProgressBarMovesWhileTheDocsConvert)
{
    writeDoc("a.doc", "甲");
    writeDoc("b.doc", "乙");
    chooseClassify();
    chooseFolder(folder.path());
    QStringList seen;
    duringConversion = [&] { seen << bar(); };

    userClick(w().pushButton_2);

    EXPECT_EQ(seen, QStringList({"0/2", "1/2"}));
    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_EQ(w().progressBar->maximum(), 3) << "the classification then counts on the bar";
}

// The classification and the summary run off the GUI thread too: while each works, the bar
// shows what the run has told it. The classification tells of a document before it is read.
TEST_F(LiveWindow, TheProgressBarMovesWhileTheClassificationAndTheSummaryWork)
{
    writeDocx(folder.file("a.docx"), table({row({"甲"})}));
    chooseClassify();
    chooseFolder(folder.path());
    QStringList seen;
    duringReading = [&] { seen << QStringLiteral("classification, of %1").arg(w().progressBar->maximum()); };

    userClick(w().pushButton_2);

    writeDocx(folder.file("b.docx"), table({row({"乙"})}));
    userClick(w().radioButton);
    chooseTemplate(writeTemplate());
    duringReading = nullptr;
    duringSummary = [&] { seen << "summary " + bar(); };

    userClick(w().pushButton_2);

    EXPECT_EQ(seen, QStringList({"classification, of 2", "summary 0/3"}));
    EXPECT_TRUE(fake.dialogs->warnings.empty());
}

// From the click on Start to the run's end, also while the summary runs.
TEST_F(LiveWindow, EveryControlButTheBarIsDisabledDuringTheRunAndClicksMadeThenAreDropped)
{
    writeDoc("a.doc", "甲");
    chooseFolder(folder.path());
    chooseTemplate(writeTemplate());
    duringConversion = [&] { expectRunningAndQueueAClick("converting"); };
    duringSummary = [&] { expectRunningAndQueueAClick("summarising"); };

    userClick(w().pushButton_2);
    QCoreApplication::processEvents();

    EXPECT_EQ(looks, 2);
    EXPECT_TRUE(fake.dialogs->warnings.empty());
    EXPECT_TRUE(fake.dialogs->boxes.empty()) << "a click made during the run opened the help box";
    userClick(w().pushButton);
    EXPECT_EQ(fake.dialogs->boxes.size(), 1u) << "the help button works again";
}

// Two runs on one window: a summary without saving whose failed document makes the error
// list available, then a classification that makes its folder available to open. Focus goes
// back to Start, as it was before the run.
TEST_F(LiveWindow, AfterTheRunEachControlIsAsItWasOrAsTheRunSetIt)
{
    writeDoc("a.doc", "甲");
    writeDocx(folder.file("b.docx"), para("no table"));
    chooseFolder(folder.path());
    chooseTemplate(writeTemplate());
    userClick(w().checkBox_3); // no saving: Excel's own box goes off
    QMap<QString, bool> expected = enabledStates();
    ASSERT_FALSE(expected["checkBox_4"]);
    ASSERT_FALSE(expected["pushButton_6"]);

    userClick(w().pushButton_2);

    expected["pushButton_6"] = true;
    EXPECT_EQ(enabledStates(), expected);
    EXPECT_EQ(w().focusWidget(), w().pushButton_2) << "focus is back on Start";

    chooseClassify();
    expected = enabledStates();
    ASSERT_FALSE(expected["pushButton_4"]);
    ASSERT_FALSE(expected["pushButton_5"]);

    userClick(w().pushButton_2);

    expected["pushButton_5"] = true;
    EXPECT_EQ(enabledStates(), expected);
    EXPECT_TRUE(fake.dialogs->warnings.empty());
}

TEST_F(LiveWindow, TheWindowCannotBeClosedDuringTheRunButCanAfterIt)
{
    writeDoc("a.doc", "甲");
    chooseClassify();
    chooseFolder(folder.path());
    duringConversion = [&] {
        EXPECT_FALSE(w().close());
        EXPECT_TRUE(w().isVisible());
        ++looks;
    };

    userClick(w().pushButton_2);

    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(w().close());
    EXPECT_FALSE(w().isVisible());
}

// What the .doc step throws on its thread ends the run on the window as any failure does.
TEST_F(LiveWindow, AFailureOfTheDocStepEndsTheRunWithAWarningAndTheControlsBack)
{
    const struct {
        const char *name;
        std::function<void()> fail;
        QString warning;
    } cases[] = {
        {"FormsiftError", [] { throw FormsiftError(QStringLiteral("/x/a.doc"), QStringLiteral("无法打开文档")); },
         QStringLiteral("/x/a.doc: 无法打开文档")},
        {"bad_alloc", [] { throw std::bad_alloc(); }, QStringLiteral("内存不足，运行无法继续")},
        {"std::exception", [] { throw std::runtime_error("converter crashed"); }, QStringLiteral("converter crashed")},
    };
    writeDoc("a.doc", "甲");
    for (const auto &failure : cases) {
        SCOPED_TRACE(failure.name);
        // The conversion throws what `fail` throws, noting whether that was off the GUI thread.
        bool thrownOffGuiThread = false;
        fake.converter->conversion = [&](const QString &, const QString &) {
            thrownOffGuiThread = !onGuiThread();
            failure.fail();
        };
        fake.dialogs->warnings.clear();
        openWindow();
        chooseClassify();
        chooseFolder(folder.path());
        const QMap<QString, bool> before = enabledStates();

        userClick(w().pushButton_2);

        EXPECT_TRUE(thrownOffGuiThread);
        ASSERT_EQ(fake.dialogs->warnings.size(), 1u);
        EXPECT_EQ(fake.dialogs->warnings.front().title, "运行中断");
        EXPECT_EQ(fake.dialogs->warnings.front().text, failure.warning);
        EXPECT_EQ(enabledStates(), before);
    }
}
