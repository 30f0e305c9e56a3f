#pragma once

#include "ScriptedDialogs.h"
#include "app/Platform.h"
#include "convert/ConversionFakes.h"

#include <QStringList>
#include <memory>

namespace formsift::test {

// What the outside components of a run were asked, in order, one short line each. Paths
// inside the folder are written by their file names, a part file of this process as "PART".
using RunLog = CallLog;

// Writes at path a .doc that the fake converter converts: an RTF header, so that the .doc step
// gives it to the converter, then the bytes of a .docx of the body given. Returns path.
QString writeFakeDoc(const QString &path, const QByteArray &bodyXml);

// Writes at path what a word processor converts the .doc into: the .docx of a .doc written
// by writeFakeDoc, a copy of any other file. Throws FormsiftError when it cannot.
void writeFakeConversion(const QString &doc, const QString &path);

// Workbooks that write nothing: "workbook", "row 2 [1=#2, 3=text]" (see cellsText),
// "save NAME", "open saved", "keep unsaved". It would replace a workbook where the
// real one would (see checkWorkbookReplaceable).
class FakeSpreadsheet : public Spreadsheet {
public:
    explicit FakeSpreadsheet(std::shared_ptr<RunLog> log) : log_(std::move(log)) {}
    std::unique_ptr<ResultWorkbook> newWorkbook() override;
    void checkReplaceable(const QString &path) const override;

private:
    std::shared_ptr<RunLog> log_;
};

// The shell's "open", recorded; like the desktop's, it opens only what exists.
class RecordingShell : public Shell {
public:
    QStringList opened;
    bool open(const QString &path) override;
};

// The window's whole platform answered by the fakes above and the fake converter, which
// converts as writeFakeConversion does, all writing into one log.
struct FakePlatform {
    explicit FakePlatform(const QString &folder);

    std::shared_ptr<RunLog> log = std::make_shared<RunLog>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::shared_ptr<FakeConverter> converter = std::make_shared<FakeConverter>(log);
    Platform platform;
};

} // namespace formsift::test
