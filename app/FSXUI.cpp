/*
 * Builds the main window's widget tree at fixed pixel positions, gives the controls their starting
 * states and then labels them. setupUi creates every widget before it calls retranslateUi, which
 * only sets texts through the pointers setupUi filled. No signal is connected here: the window
 * class does that after setupUi returns, so the states set here reach no handler and must agree
 * with that class's initial settings.
 */
#include "app/FSXUI.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace formsift {

namespace {

// The chunk rule declares border-radius, background and background-color twice; the later
// declaration wins, as style sheets go.
const char progressBarStyle[] =
    "\n"
    "QProgressBar::chunk\n"
    "{\n"
    "border-radius:15px;\n"
    "background:qlineargradient(spread:pad,x1:0,y1:0,x2:1,y2:0,stop:0 #70649A,stop:1  #26B4FF);\n"
    "border-radius:4px;/*斑马线 圆角*/\n"
    "border:1px solid black;\n"
    "background-color:skyblue;\n"
    "width:6px;margin:0.5px;/*宽度和外边距*/\n"
    " \n"
    "}\n"
    "QProgressBar#progressBar\n"
    "{\n"
    "height:20px;\n"
    "text-align:center;\n"
    "font-size:14px;\n"
    "color:white;\n"
    "border-radius:11px;\n"
    "background: #0f1423 ;\n"
    "}";

// A widget of the given kind, named and placed by absolute geometry inside its parent.
template <typename Widget>
Widget *place(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    // The parent deletes the widget, so callers keep a plain pointer. Coordinates count from the
    // parent's corner: comboBox at (20, 30) in groupBox_2, itself at (40, 140), lands at (60, 170)
    // in centralwidget.
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(QRect(x, y, width, height));
    return widget;
}

// Looks the text up under the context "MainWindow"; with no translator installed that knows it,
// the text comes back unchanged.
QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

void fsxUI::setupUi(QMainWindow *MainWindow)
{
    MainWindow->setObjectName(QStringLiteral("MainWindow"));
    MainWindow->resize(540, 630);
    QSizePolicy sizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sizePolicy.setHorizontalStretch(0);
    sizePolicy.setVerticalStretch(0);
    sizePolicy.setHeightForWidth(MainWindow->sizePolicy().hasHeightForWidth());
    MainWindow->setSizePolicy(sizePolicy);
    // No layout moves the widgets, so the window may not shrink below the size they were placed
    // for. The groups reach x = 510 and the progress bar ends at y = 580, which leaves 50 pixels
    // below it for the status bar.
    MainWindow->setMinimumSize(QSize(540, 630));

    // Relative to the working directory; without the file the window keeps no icon of its own.
    QIcon icon;
    icon.addFile(QStringLiteral("Trans.ico"), QSize(), QIcon::Normal, QIcon::Off);
    MainWindow->setWindowIcon(icon);

    centralwidget = new QWidget(MainWindow);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));

    pushButton = place<QPushButton>(centralwidget, "pushButton", 400, 320, 100, 40);
    pushButton_2 = place<QPushButton>(centralwidget, "pushButton_2", 400, 370, 100, 40);
    // Start stays disabled until changeStart finds a folder and, in summary mode, a template as
    // well.
    pushButton_2->setEnabled(false);
    pushButton_5 = place<QPushButton>(centralwidget, "pushButton_5", 400, 420, 100, 40);
    // This button and pushButton_6 have nothing to open before a run; both are handed to the
    // observer of each run.
    pushButton_5->setEnabled(false);
    pushButton_6 = place<QPushButton>(centralwidget, "pushButton_6", 400, 470, 100, 40);
    pushButton_6->setEnabled(false);
    progressBar = place<QProgressBar>(centralwidget, "progressBar", 40, 550, 470, 30);
    // The sheet contains Chinese comments, so its bytes are read as UTF-8.
    progressBar->setStyleSheet(QString::fromUtf8(progressBarStyle));
    // A new progress bar is in its reset state, below its minimum; the value 0 makes it a started
    // bar at 0%.
    progressBar->setValue(0);

    groupBox = place<QGroupBox>(centralwidget, "groupBox", 40, 20, 470, 100);
    // The group is no widget and draws nothing. It gives Operate one signal for both radio buttons
    // and tells it which is checked.
    buttonGroup = new QButtonGroup(MainWindow);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    radioButton = place<QRadioButton>(groupBox, "radioButton", 50, 30, 185, 50);
    // Matches the initial operate, "summary". Operate runs only on a click, so a different default
    // here would leave the setting behind.
    radioButton->setChecked(true);
    radioButton_2 = place<QRadioButton>(groupBox, "radioButton_2", 235, 30, 185, 50);
    buttonGroup->addButton(radioButton);
    buttonGroup->addButton(radioButton_2);

    groupBox_2 = place<QGroupBox>(centralwidget, "groupBox_2", 40, 140, 470, 150);
    comboBox = place<QComboBox>(groupBox_2, "comboBox", 20, 30, 350, 40);
    comboBox_2 = place<QComboBox>(groupBox_2, "comboBox_2", 20, 90, 350, 40);
    pushButton_3 = place<QPushButton>(groupBox_2, "pushButton_3", 380, 30, 70, 40);
    pushButton_4 = place<QPushButton>(groupBox_2, "pushButton_4", 380, 90, 70, 40);

    groupBox_3 = place<QGroupBox>(centralwidget, "groupBox_3", 40, 310, 300, 210);
    checkBox = place<QCheckBox>(groupBox_3, "checkBox", 30, 30, 250, 40);
    checkBox_2 = place<QCheckBox>(groupBox_3, "checkBox_2", 30, 60, 250, 40);
    checkBox_3 = place<QCheckBox>(groupBox_3, "checkBox_3", 30, 90, 250, 40);
    // This box and checkBox_4 start checked because saveResult and excelHidden start true; change
    // each pair together. The other three start unchecked, as their settings start false.
    checkBox_3->setChecked(true);
    checkBox_4 = place<QCheckBox>(groupBox_3, "checkBox_4", 30, 120, 250, 40);
    checkBox_4->setChecked(true);
    checkBox_5 = place<QCheckBox>(groupBox_3, "checkBox_5", 30, 150, 250, 40);

    MainWindow->setCentralWidget(centralwidget);
    // Has to be in place before ClosingLine is made, which puts its widgets into the window's
    // status bar. Setting another bar later would discard the old one together with those widgets.
    statusbar = new QStatusBar(MainWindow);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    MainWindow->setStatusBar(statusbar);

    retranslateUi(MainWindow);
}

// Can be called again to relabel the form, since it creates nothing and leaves checks, enabled
// states and list entries alone.
void fsxUI::retranslateUi(QMainWindow *MainWindow)
{
    MainWindow->setWindowTitle(translated("Formsift"));
    pushButton->setText(translated("相关说明"));
    pushButton_2->setText(translated("开始运行"));
    pushButton_5->setText(translated("打开结果"));
    pushButton_6->setText(translated("出错列表"));
    groupBox->setTitle(translated("操作"));
    // Operate recognises summary mode by comparing the checked button's text with "汇总", so this
    // label and that comparison must stay equal.
    radioButton->setText(translated("汇总"));
    radioButton_2->setText(translated("分类"));
    groupBox_2->setTitle(translated("路径"));
    pushButton_3->setText(translated("文件"));
    pushButton_4->setText(translated("模板"));
    groupBox_3->setTitle(translated("其他"));
    checkBox->setText(translated("首列添加序号"));
    checkBox_2->setText(translated("数字前添加单引号"));
    checkBox_3->setText(translated("保存结果文件"));
    checkBox_4->setText(translated("Excel后台运行"));
    checkBox_5->setText(translated("对日期格式化"));
}

} // namespace formsift
