#pragma once

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QWidget;

namespace formsift {

// The main window's form: its widgets, where they sit and what they say. It holds no
// behaviour; setupUi builds the widgets on a window and retranslateUi labels them.
class fsxUI {
public:
    QWidget *centralwidget = nullptr;
    QPushButton *pushButton = nullptr;   // "相关说明": the help text
    QPushButton *pushButton_2 = nullptr; // "开始运行": Start
    QPushButton *pushButton_5 = nullptr; // "打开结果": open the result
    QPushButton *pushButton_6 = nullptr; // "出错列表": open the error list
    QProgressBar *progressBar = nullptr;
    QGroupBox *groupBox = nullptr;
    QButtonGroup *buttonGroup = nullptr;
    QRadioButton *radioButton = nullptr;   // summary
    QRadioButton *radioButton_2 = nullptr; // classify
    QGroupBox *groupBox_2 = nullptr;
    QComboBox *comboBox = nullptr;     // the document folders chosen so far
    QComboBox *comboBox_2 = nullptr;   // the templates chosen so far
    QPushButton *pushButton_3 = nullptr; // chooses the document folder
    QPushButton *pushButton_4 = nullptr; // chooses the template
    QGroupBox *groupBox_3 = nullptr;
    QCheckBox *checkBox = nullptr;   // serial number in column 1
    QCheckBox *checkBox_2 = nullptr; // quote before whole numbers
    QCheckBox *checkBox_3 = nullptr; // save "result.xlsx"
    QCheckBox *checkBox_4 = nullptr; // Excel in the background
    QCheckBox *checkBox_5 = nullptr; // date formatting
    QStatusBar *statusbar = nullptr;

    void setupUi(QMainWindow *MainWindow);
    void retranslateUi(QMainWindow *MainWindow);
};

} // namespace formsift
