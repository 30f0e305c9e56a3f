#include "app/FSXUIMain.h"

#include "app/HelpBox.h"
#include "app/WindowDuringRun.h"
#include "app/WindowObserver.h"
#include "app/WorkerThread.h"
#include "core/FormsiftError.h"
#include "core/names/FileNameText.h"
#include "core/names/SamePath.h"
#include "core/names/WholeNumber.h"
#include "core/runs/Jobs.h"
#include "summary/template/ColumnNumber.h"
#include "summary/files/ErrorList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <new>

namespace formsift {

namespace {

const QString summaryMode = QStringLiteral("summary");
const QString classifyMode = QStringLiteral("classify");

// History lists only grow: the text is appended even when empty or already there, and the
// first entry holding it becomes current.
void appendAndSelect(QComboBox *list, const QString &text)
{
    list->addItem(text);
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == text) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

Formsift::Formsift(Platform platform)
    : QMainWindow(nullptr), platform_(std::move(platform)),
      runPlatform_{platform_.spreadsheet, platform_.converter, platform_.clock, platform_.read, defaultJobs()},
      platformSteps_(platformDocSteps(runPlatform_))
{
    pattern.optimize();
    setupUi(this);
    closingLine_.emplace(*this);

    connect(buttonGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this, &Formsift::Operate);
    connect(pushButton_3, &QPushButton::clicked, this, &Formsift::FilePath);
    connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Formsift::FilePathRe);
    connect(pushButton_4, &QPushButton::clicked, this, &Formsift::ModelPath);
    connect(comboBox_2, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Formsift::ModelPathRe);
    connect(checkBox, &QCheckBox::clicked, this, &Formsift::Others);
    connect(checkBox_2, &QCheckBox::clicked, this, &Formsift::Others);
    connect(checkBox_3, &QCheckBox::clicked, this, &Formsift::ResHidden);
    connect(checkBox_4, &QCheckBox::clicked, this, &Formsift::ResHidden);
    connect(checkBox_5, &QCheckBox::clicked, this, &Formsift::RegularDate);
    connect(pushButton, &QPushButton::clicked, this, &Formsift::Explain);
    connect(pushButton_2, &QPushButton::clicked, this, &Formsift::Start);
    connect(pushButton_5, &QPushButton::clicked, this, &Formsift::Result);
    connect(pushButton_6, &QPushButton::clicked, this, &Formsift::Errorlist);
}

bool Formsift::isNumber(const QString &s) const
{
    return readWholeNumber(s).has_value();
}

void Formsift::changeStart()
{
    if (!wordPath.isEmpty())
        pushButton_2->setEnabled(operate == classifyMode || !modelPath.isEmpty());
    progressBar->setValue(0);
}

void Formsift::Operate()
{
    const bool summary = buttonGroup->checkedButton()->text() == QStringLiteral("汇总");
    operate = summary ? summaryMode : classifyMode;
    pushButton_4->setEnabled(summary);
    changeStart();
}

void Formsift::FilePath()
{
    wordPath = platform_.dialogs->folder(this, QStringLiteral("选择Word文件所在文件夹")).value_or(QString());
    appendAndSelect(comboBox, wordPath);
    changeStart();
}

void Formsift::FilePathRe()
{
    wordPath = comboBox->currentText();
    progressBar->setValue(0);
}

// The template usually sits beside the forms: the dialog opens in the folder in use.
void Formsift::ModelPath()
{
    modelPath = platform_.dialogs
                    ->openFile(this, QStringLiteral("选择模板文件"), QStringLiteral("Docx文件(*.docx)"), wordPath)
                    .value_or(QString());
    appendAndSelect(comboBox_2, modelPath);
    changeStart();
}

void Formsift::ModelPathRe()
{
    modelPath = comboBox_2->currentText();
    progressBar->setValue(0);
}

void Formsift::Others()
{
    addSerial = checkBox->isChecked();
    addQuotaMark = checkBox_2->isChecked();
    progressBar->setValue(0);
}

void Formsift::ResHidden()
{
    if (checkBox_3->isChecked()) {
        saveResult = true;
        checkBox_4->setEnabled(true);
        excelHidden = checkBox_4->isChecked();
    } else {
        saveResult = false;
        checkBox_4->setChecked(false);
        checkBox_4->setEnabled(false);
        excelHidden = false;
    }
    progressBar->setValue(0);
}

// The option is on only while the dialog's last answer named date columns: a text that
// names none, or a piece that names no column (named in a warning), turns it off as a
// cancel does, and the columns stay as they were.
void Formsift::RegularDate()
{
    regularDate = false;
    if (checkBox_5->isChecked()) {
        const std::optional<QString> text = platform_.dialogs->multiLineText(
            this, QStringLiteral("日期格式化"), QStringLiteral("日期所在Excel表列数(多列换行表示):"));
        const ColumnList columns = readColumnList(text.value_or(QString()));
        if (columns.refused)
            platform_.dialogs->warning(this, QStringLiteral("日期格式化"), columns.refused->reason());
        if (!columns.columns.isEmpty()) {
            regularDate = true;
            dateLine = columns.columns;
        }
        checkBox_5->setChecked(regularDate);
    }
    progressBar->setValue(0);
}

SummaryOptions Formsift::summaryOptions() const
{
    SummaryOptions options;
    options.addSerial = addSerial;
    options.addQuotaMark = addQuotaMark;
    options.saveResult = saveResult;
    options.excelHidden = excelHidden;
    options.regularDate = regularDate;
    options.dateLine = dateLine;
    options.pattern = pattern;
    // Documents of another layout still go in; the closing line counts them.
    options.layoutCheck = LayoutCheck::Report;
    return options;
}

DocSteps Formsift::docSteps()
{
    return {[this](const QStringList &files, const ConverterProgress &progress) { return doc2docx(files, progress); },
            [this](const QString &file, const FileStatus &converted) { return delDoc(file, converted); }};
}

// The settings are read here, on the GUI thread, before the run's thread starts.
SummaryOutcome Formsift::docx2xlsx(const QString &path, const QString &model)
{
    WindowObserver observer(progressBar, pushButton_5, pushButton_6);
    const SummaryOptions options = summaryOptions();
    const DocSteps steps = docSteps();
    return runOnWorkerThread([&] {
        PreparedSummary summary(path, model, options, runPlatform_, observer);
        return summary.run(steps);
    });
}

ClassificationOutcome Formsift::docxCategory(const QString &path)
{
    WindowObserver observer(progressBar, pushButton_5, pushButton_6);
    const DocSteps steps = docSteps();
    return runOnWorkerThread([&] {
        PreparedClassification classification(path, runPlatform_, observer);
        return classification.run(steps);
    });
}

std::unique_ptr<DocxConversions> Formsift::doc2docx(const QStringList &files, const ConverterProgress &progress)
{
    return platformSteps_.convert(files, progress);
}

DocRemoval Formsift::delDoc(const QString &file, const FileStatus &converted)
{
    return platformSteps_.deleteWhenConverterEnds(file, converted);
}

// The whole job from the click to its end, told in the closing line. It runs on a thread of
// its own (docx2xlsx, docxCategory), which may take minutes, while the window repaints and
// its bar counts the files converted, then the documents; meanwhile the window takes no input
// and does not close (WindowDuringRun.h). A failure that ends the run, a refusal before it
// touched anything included, is shown once; what was done before stays done.
void Formsift::Start()
{
    progressBar->reset();
    closingLine_->show({});
    if (wordPath.isEmpty())
        return;
    // What a user could act on: all of the form but the progress bar, and the closing line's 详情.
    QList<QWidget *> controls = centralwidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    controls.removeOne(progressBar);
    controls << closingLine_->detailsButton();
    const WindowDuringRun running(*this, controls);
    try {
        if (operate == summaryMode) {
            closingLine_->show(summaryReport(docx2xlsx(wordPath, modelPath)));
        } else if (operate == classifyMode) {
            const ClassificationOutcome outcome = docxCategory(wordPath);
            closingLine_->show(classificationReport(outcome.classification, outcome.unconverted));
        }
    } catch (const FormsiftError &error) {
        interrupted(readableText(error.message()));
    } catch (const std::bad_alloc &) {
        interrupted(QStringLiteral("内存不足，运行无法继续"));
    } catch (const std::exception &error) {
        interrupted(QString::fromLocal8Bit(error.what()));
    }
}

void Formsift::interrupted(const QString &text)
{
    closingLine_->show({QStringLiteral("运行中断"), QString()});
    platform_.dialogs->warning(this, QStringLiteral("运行中断"), text);
}

// What the current settings point at, whatever the last run was; a failure to open
// shows nothing.
void Formsift::Result()
{
    if (operate == classifyMode)
        platform_.shell->open(fileInFolder(wordPath, QStringLiteral("_cate/")));
    else if (operate == summaryMode && saveResult)
        platform_.shell->open(resultPath(wordPath));
    progressBar->setValue(0);
}

// Without an "error.txt" to open the button has nothing left to show.
void Formsift::Errorlist()
{
    if (!platform_.shell->open(errorListPath(wordPath)))
        pushButton_6->setEnabled(false);
    progressBar->setValue(0);
}

void Formsift::Explain()
{
    const std::unique_ptr<QMessageBox> box = helpBox();
    platform_.dialogs->showModal(*box);
}

} // namespace formsift
