/*
 * Checks the main window's form against one table of expected widgets: parents, geometry, state,
 * texts and creation order. Further tests cover the window frame, the progress bar's style sheet,
 * translation, resizing and the icon. The tests build a fresh window on scripted dialogs, and
 * formTable reads the widget pointers from that window, so its rows hold only while the window
 * lives. The icon tests also switch the process's working directory for the length of a body, and
 * one of them records Qt's messages.
 */
#include "app/FSXUIMain.h"
#include "ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::ScriptedDialogs;
using formsift::test::TempFolder;

namespace {

// Only the dialogs are set here; the other members of the platform keep their defaults, which is
// enough for tests that start no run.
Platform scripted()
{
    Platform platform;
    platform.dialogs = std::make_shared<ScriptedDialogs>();
    return platform;
}

// Group boxes keep their text as a title, buttons as text. Other widgets give a null QString,
// which Qt compares equal to an empty one, so the rows for the bar and the combo boxes carry "".
QString textOf(QWidget *widget)
{
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return QString();
}

// None is kept apart from Unticked so that a push button that became checkable would fail its row
// even while it is not pressed.
enum class Tick { None, Ticked, Unticked };

Tick tickOf(QWidget *widget)
{
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button || !button->isCheckable())
        return Tick::None;
    return button->isChecked() ? Tick::Ticked : Tick::Unticked;
}

struct Expected {
    const char *member;
    QWidget *widget;
    const char *kind;
    QWidget *parent;
    // Relative to the parent, as QWidget::geometry() is: pushButton_3 at (380, 30) inside
    // groupBox_2 at (40, 140) sits at (420, 170) in the central widget.
    QRect geometry;
    bool enabled;
    Tick tick;
    const char *text;
};

// Every widget of the form, in the order setupUi creates them.
std::vector<Expected> formTable(Formsift &w)
{
    QWidget *c = w.centralwidget;
    return {
        {"pushButton", w.pushButton, "QPushButton", c, {400, 320, 100, 40}, true, Tick::None, "相关说明"},
        {"pushButton_2", w.pushButton_2, "QPushButton", c, {400, 370, 100, 40}, false, Tick::None, "开始运行"},
        {"pushButton_5", w.pushButton_5, "QPushButton", c, {400, 420, 100, 40}, false, Tick::None, "打开结果"},
        {"pushButton_6", w.pushButton_6, "QPushButton", c, {400, 470, 100, 40}, false, Tick::None, "出错列表"},
        {"progressBar", w.progressBar, "QProgressBar", c, {40, 550, 470, 30}, true, Tick::None, ""},
        {"groupBox", w.groupBox, "QGroupBox", c, {40, 20, 470, 100}, true, Tick::None, "操作"},
        {"radioButton", w.radioButton, "QRadioButton", w.groupBox, {50, 30, 185, 50}, true, Tick::Ticked, "汇总"},
        {"radioButton_2", w.radioButton_2, "QRadioButton", w.groupBox, {235, 30, 185, 50}, true, Tick::Unticked, "分类"},
        {"groupBox_2", w.groupBox_2, "QGroupBox", c, {40, 140, 470, 150}, true, Tick::None, "路径"},
        {"comboBox", w.comboBox, "QComboBox", w.groupBox_2, {20, 30, 350, 40}, true, Tick::None, ""},
        {"comboBox_2", w.comboBox_2, "QComboBox", w.groupBox_2, {20, 90, 350, 40}, true, Tick::None, ""},
        {"pushButton_3", w.pushButton_3, "QPushButton", w.groupBox_2, {380, 30, 70, 40}, true, Tick::None, "文件"},
        {"pushButton_4", w.pushButton_4, "QPushButton", w.groupBox_2, {380, 90, 70, 40}, true, Tick::None, "模板"},
        {"groupBox_3", w.groupBox_3, "QGroupBox", c, {40, 310, 300, 210}, true, Tick::None, "其他"},
        {"checkBox", w.checkBox, "QCheckBox", w.groupBox_3, {30, 30, 250, 40}, true, Tick::Unticked, "首列添加序号"},
        {"checkBox_2", w.checkBox_2, "QCheckBox", w.groupBox_3, {30, 60, 250, 40}, true, Tick::Unticked, "数字前添加单引号"},
        {"checkBox_3", w.checkBox_3, "QCheckBox", w.groupBox_3, {30, 90, 250, 40}, true, Tick::Ticked, "保存结果文件"},
        {"checkBox_4", w.checkBox_4, "QCheckBox", w.groupBox_3, {30, 120, 250, 40}, true, Tick::Ticked, "Excel后台运行"},
        {"checkBox_5", w.checkBox_5, "QCheckBox", w.groupBox_3, {30, 150, 250, 40}, true, Tick::Unticked, "对日期格式化"},
    };
}

// Captures what Qt reports while it is alive.
class MessageRecorder {
public:
    MessageRecorder()
    {
        // The list is static because Qt's handler is a plain function without an object to write
        // to. It outlives each recorder, so it is emptied here, before the handler goes in.
        messages().clear();
        previous_ = qInstallMessageHandler(&MessageRecorder::record);
    }
    // Puts back the handler that was there before, so later tests report as usual.
    ~MessageRecorder() { qInstallMessageHandler(previous_); }
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &, const QString &message) { messages() << message; }
    QtMessageHandler previous_;
};

// Runs the body with the working directory set to folder.
template <typename Body>
void inFolder(const QString &folder, Body body)
{
    const QString previous = QDir::currentPath();
    // A failed ASSERT returns from inFolder before the body has run. It does not return from the
    // calling test, but still marks it as failed.
    ASSERT_TRUE(QDir::setCurrent(folder));
    body();
    QDir::setCurrent(previous);
}

} // namespace

TEST(Form, EveryWidgetHasItsParentGeometryStateAndText)
{
    Formsift window(scripted());
    for (const Expected &row : formTable(window)) {
        SCOPED_TRACE(row.member);
        // Stops at a null widget, since the checks below dereference it.
        ASSERT_NE(row.widget, nullptr);
        // The class name must match exactly: a subclass with its own meta-object would fail, which
        // a qobject_cast would let through.
        EXPECT_STREQ(row.widget->metaObject()->className(), row.kind);
        EXPECT_EQ(row.widget->parentWidget(), row.parent);
        EXPECT_EQ(row.widget->geometry(), row.geometry);
        EXPECT_EQ(row.widget->isEnabled(), row.enabled);
        EXPECT_EQ(tickOf(row.widget), row.tick);
        EXPECT_EQ(textOf(row.widget), QString::fromUtf8(row.text));
    }
}

TEST(Form, WidgetsAreCreatedInTableOrderWithinEachParent)
{
    Formsift window(scripted());
    for (QWidget *parent : std::initializer_list<QWidget *>{window.centralwidget, window.groupBox, window.groupBox_2,
                                                             window.groupBox_3}) {
        QList<QWidget *> expected;
        for (const Expected &row : formTable(window))
            if (row.parent == parent)
                expected << row.widget;
        QList<QWidget *> actual;
        // QObject lists children in the order they were added, and raising or lowering a widget
        // changes that order. Children that are not in the table are passed over, so only the
        // relative order of the listed ones counts.
        for (QObject *child : parent->children())
            if (auto *widget = qobject_cast<QWidget *>(child); expected.contains(widget))
                actual << widget;
        EXPECT_EQ(actual, expected) << parent->objectName().toStdString();
    }
}

TEST(Form, WindowFrameNamesAndButtonGroup)
{
    Formsift window(scripted());
    EXPECT_EQ(window.objectName(), "MainWindow");
    EXPECT_EQ(window.windowTitle(), "Formsift");
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_EQ(window.size(), QSize(540, 630));
    EXPECT_EQ(window.minimumSize(), QSize(540, 630));
    EXPECT_EQ(window.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(window.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(window.sizePolicy().horizontalStretch(), 0);
    EXPECT_EQ(window.sizePolicy().verticalStretch(), 0);
    EXPECT_FALSE(window.sizePolicy().hasHeightForWidth());

    EXPECT_EQ(window.centralWidget(), window.centralwidget);
    EXPECT_EQ(window.centralwidget->objectName(), "centralwidget");
    // statusBar() creates a bar when the window has none, so equality with the member shows that
    // this very bar was installed.
    EXPECT_EQ(window.statusBar(), window.statusbar);
    EXPECT_EQ(window.statusbar->objectName(), "statusbar");
    EXPECT_EQ(window.statusbar->currentMessage(), "");
    EXPECT_EQ(window.progressBar->objectName(), "progressBar");
    EXPECT_EQ(window.progressBar->value(), 0);

    EXPECT_EQ(window.buttonGroup->parent(), &window);
    EXPECT_TRUE(window.buttonGroup->exclusive());
    // Compares the order too: radioButton must have been added to the group before radioButton_2.
    EXPECT_EQ(window.buttonGroup->buttons(), (QList<QAbstractButton *>{window.radioButton, window.radioButton_2}));

    for (QComboBox *list : {window.comboBox, window.comboBox_2}) {
        EXPECT_EQ(list->count(), 0);
        EXPECT_FALSE(list->isEditable());
    }
}

TEST(Form, ProgressBarStyleSheetIsTheExactText)
{
    Formsift window(scripted());
    // Leading line break, two spaces before #26B4FF, a line of one space, no final line break.
    const QString expected = QString::fromUtf8(R"(
QProgressBar::chunk
{
border-radius:15px;
background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,stop:0 #70649A,stop:1  #26B4FF);
border-radius:4px;/*斑马线 圆角*/
border:1px solid black;
background-color:skyblue;
width:6px;margin:0.5px;/*宽度和外边距*/
 
}
QProgressBar#progressBar
{
height:20px;
text-align:center;
font-size:14px;
color:white;
border-radius:11px;
background: #0f1423 ;
})");
    // styleSheet() gives back the text as it was set, so a changed space or line break fails here
    // even if the bar would look the same.
    EXPECT_EQ(window.progressBar->styleSheet(), expected);
}

TEST(Form, TextsGoThroughTheTranslationCallWithTheMainWindowContext)
{
    // Marks every text asked for under "MainWindow" without disambiguation.
    class Marking : public QTranslator {
    public:
        QString translate(const char *context, const char *source, const char *disambiguation, int) const override
        {
            // Compares the characters, not the pointers. The null QString lets Qt fall back to the
            // source text, so a text asked for under another context stays without its angle
            // brackets and fails below.
            if (QByteArray(context) != "MainWindow" || disambiguation)
                return QString();
            return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
        }
    } marking;

    Formsift window(scripted());
    QCoreApplication::installTranslator(&marking);
    // The window was built before the translator was installed, so its texts are asked for again
    // here: "操作" becomes "<操作>".
    window.retranslateUi(&window);
    QCoreApplication::removeTranslator(&marking);

    EXPECT_EQ(window.windowTitle(), "<Formsift>");
    for (const Expected &row : formTable(window)) {
        // The bar and the combo boxes have no text; without this test they would be expected to
        // show "<>".
        if (*row.text) {
            EXPECT_EQ(textOf(row.widget), "<" + QString::fromUtf8(row.text) + ">") << row.member;
        }
    }
}

TEST(Form, CannotShrinkBelowItsMinimumAndGrowingMovesNothing)
{
    Formsift window(scripted());
    window.show();
    // Both sides are below the minimum, so Qt raises 300 x 200 to 540 x 630.
    window.resize(300, 200);
    EXPECT_EQ(window.size(), QSize(540, 630));

    window.resize(900, 800);
    EXPECT_EQ(window.size(), QSize(900, 800));
    // At 900 x 800 the widgets must keep the table's geometry, which a layout that stretches them
    // would break.
    for (const Expected &row : formTable(window))
        EXPECT_EQ(row.widget->geometry(), row.geometry) << row.member;
}

TEST(Form, WithoutTransIcoTheWindowHasNoIconAndNothingIsReported)
{
    TempFolder folder;
    inFolder(folder.path(), [] {
        // Comes before the window, so that messages reported while the window is being built are
        // caught as well.
        MessageRecorder recorder;
        Formsift window(scripted());
        EXPECT_TRUE(window.windowIcon().availableSizes().isEmpty());
        EXPECT_TRUE(window.windowIcon().pixmap(32).isNull());
        EXPECT_EQ(MessageRecorder::messages(), QStringList());
    });
}

TEST(Form, TransIcoInTheWorkingDirectoryBecomesTheWindowIcon)
{
    TempFolder folder;
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels; the fill gives the icon definite, opaque content.
    image.fill(Qt::darkCyan);
    // The format is named, so saving depends on Qt's ICO support. Without a written file the test
    // ends here instead of blaming the window for a missing icon.
    ASSERT_TRUE(image.save(folder.file("Trans.ico"), "ICO"));
    // The window has to be built inside the body, while the folder with the icon is the working
    // directory. The folder object outlives the call, so the directory is switched back before the
    // folder goes.
    inFolder(folder.path(), [] {
        Formsift window(scripted());
        EXPECT_FALSE(window.windowIcon().pixmap(32).isNull());
    });
}
