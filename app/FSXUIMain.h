#pragma once

#include "app/FSXUI.h"
#include "app/Platform.h"

#include <QList>
#include <QMainWindow>
#include <QRegularExpression>
#include <QString>

namespace formsift {

// The main window: the form, the run settings, and the handlers that keep the settings,
// the controls and the Start button in step. Only the handlers read the controls; a run
// reads the settings.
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
    const QRegularExpression pattern{QStringLiteral("(\\d{2,4})\\D*(\\d{0,2})\\D*(\\d{0,2})"),
                                     QRegularExpression::UseUnicodePropertiesOption};
    QString operate = QStringLiteral("summary"); // "summary" or "classify"
    QString wordPath;  // the document folder
    QString modelPath; // the template document

    // Whether the text reads as a whole number.
    bool isNumber(const QString &s) const;

    // Enables or disables Start by the mode and the paths; with no folder it is left as it is.
    void changeStart();

public slots:
    void Operate();
    void FilePath();
    void FilePathRe();
    void ModelPath();
    void ModelPathRe();
    void Others();
    void ResHidden();
    void RegularDate();

private:
    Platform platform_;
};

} // namespace formsift
