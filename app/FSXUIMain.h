// The window: the form (FSXUI.h), the run settings, the handlers and Start, which hands the
// settings and an observer bound to the progress bar and buttons (WindowObserver.h) to the
// run layer, and runs the whole job off the GUI thread. It may use the run layer (run/), the
// operations (summary/, classify/, convert/) and below; it gets its platform through
// Platform.h (the dialogs, the shell, the backends). Its entry point is the class Formsift
// below, made in main.cpp.

#pragma once

#include "app/ClosingLine.h"
#include "app/FSXUI.h"
#include "app/Platform.h"
#include "convert/LegacyConversion.h"
#include "core/files/FileStatus.h"
#include "run/PreparedRun.h"
#include "run/RunPlatform.h"
#include "summary/SummaryOptions.h"
#include "summary/SummaryRun.h"
#include "summary/sheet/ValueRules.h"

#include <QList>
#include <QMainWindow>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace formsift {

// The main window: the form, the run settings, the handlers that keep the settings, the
// controls and the Start button in step, the run behind Start and its operations, and the
// commands that open what a run made. Only the handlers read the controls; a run reads
// the settings and shows its progress on the progress bar and the two result buttons, and
// its end in one line of the status bar (ClosingLine.h). While it runs, on a thread of its
// own, the window repaints but takes no input and does not close.
class Formsift : public QMainWindow, public fsxUI {
    Q_OBJECT

public:
    explicit Formsift(Platform platform = Platform());

    // Run settings, in the order they are set, all before the form is built.
    bool addSerial = false;    // serial number in column 1
    bool addQuotaMark = false; // "'" before values that are whole numbers
    bool saveResult = true;    // save "result.xlsx" at the end of a summary run
    bool excelHidden = true;   // Excel invisible during a saving summary run, quit afterwards
    bool regularDate = false;  // normalise dates in the columns of dateLine
    // Excel column numbers whose values are dates. A number beyond int names no column
    // of any sheet and so is not kept.
    QList<int> dateLine;
    // The date: year, month, day, with digits of any script.
    const QRegularExpression pattern = datePattern();
    QString operate = QStringLiteral("summary"); // "summary" or "classify"
    QString wordPath;  // the document folder
    QString modelPath; // the template document

    // Whether the text reads as a whole number.
    bool isNumber(const QString &s) const;

    // Enables or disables Start by the mode and the paths; with no folder it is left as it is.
    void changeStart();

    // The operations of a run, each handing the window's settings and its observer to the run
    // layer (run/PreparedRun.h). Each runs the whole job, from the checks that may refuse it to
    // its end, on a thread of its own while the window repaints, and throws FormsiftError for
    // what ends the run.
    // The summary of the folder path by the template model into "result.xlsx" and "error.txt",
    // the .doc files converted first through doc2docx and delDoc, each document's layout
    // compared with the template's so that the window can tell; the .doc files that could not
    // be converted are listed first among the failed.
    SummaryOutcome docx2xlsx(const QString &path, const QString &model);
    // The folder's documents copied by table layout into "_cate/类别k/", the .doc files
    // converted first as for a summary.
    ClassificationOutcome docxCategory(const QString &path);
    // The steps of the .doc step, which a run takes on its thread: they touch no widget.
    // The .doc files converted by the word processor, with one converter per core at most; each
    // one's .docx is then written where the .doc step asks for it.
    std::unique_ptr<DocxConversions> doc2docx(const QStringList &files, const ConverterProgress &progress);
    // The .doc file deleted once the word processor has exited, if it is still what `converted`
    // found; kept when it does not exit in time. What became of it.
    DocRemoval delDoc(const QString &file, const FileStatus &converted);

public slots:
    void Operate();
    void FilePath();
    void FilePathRe();
    void ModelPath();
    void ModelPathRe();
    void Others();
    void ResHidden();
    void RegularDate();
    void Start();
    void Result();
    void Errorlist();
    void Explain();

private:
    // The run settings of a summary.
    SummaryOptions summaryOptions() const;
    // The .doc step's steps as the window names them: doc2docx and delDoc.
    DocSteps docSteps();

    // A run that ends early: its box, and a closing line that does not claim it was done.
    void interrupted(const QString &text);

    Platform platform_;
    // What a run reaches outside the window, taken from the platform.
    const RunPlatform runPlatform_;
    // The steps doc2docx and delDoc take (platformDocSteps).
    const DocSteps platformSteps_;
    // The status bar's line about the last run; made with the form.
    std::optional<ClosingLine> closingLine_;
};

} // namespace formsift
