#pragma once

#include "ScriptedDialogs.h"
#include "app/Platform.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace formsift::test {

// What the outside components of a run were asked, in order, one short line each. Paths
// inside the folder are written by their file names, a part file of this process as "PART".
struct RunLog {
    QString folder;
    QStringList calls;

    QString shown(const QString &path) const;
};

// Writes at path a .doc that FakeWord converts: an RTF header, so that the .doc step gives it
// to Word, then the bytes of a .docx of the body given. Returns path.
QString writeFakeDoc(const QString &path, const QByteArray &bodyXml);

// Writes at path what a word processor converts the .doc into: the .docx of a .doc written
// by writeFakeDoc, a copy of any other file. Throws FormsiftError when it cannot.
void writeFakeConversion(const QString &doc, const QString &path);

// Word that converts by copying: a .doc written by writeFakeDoc "converts" to its readable
// .docx, any other file to a copy of itself. open logs the .doc and .docx files of the folder as they
// are at that moment, and refuses the files in `refused`. Where afterSave is set, SaveAs calls it
// with the .doc once it has written the .docx, as a user changing the .doc meanwhile.
class FakeWord : public WordProcessor {
public:
    explicit FakeWord(std::shared_ptr<RunLog> log) : log_(std::move(log)) {}
    std::unique_ptr<WordApplication> create(const QString &progId) override;
    QSet<QString> refused;
    std::function<void(const QString &doc)> afterSave;

private:
    std::shared_ptr<RunLog> log_;
};

// Answers the Word query with the numbers of running processes in `running`, the last
// one repeated.
class FakeProcesses : public ProcessQuery {
public:
    explicit FakeProcesses(std::shared_ptr<RunLog> log) : log_(std::move(log)) {}
    std::unique_ptr<ProcessQueryService> bind(const QString &moniker) override;
    std::vector<int> running{0};

private:
    friend class FakeProcessService;
    std::shared_ptr<RunLog> log_;
    size_t asked_ = 0;
};

// A clock that moves only when it sleeps.
class FakeClock : public Clock {
public:
    explicit FakeClock(std::shared_ptr<RunLog> log) : log_(std::move(log)) {}
    TimePoint now() override { return TimePoint{} + elapsed_; }
    void sleep(std::chrono::seconds duration) override;

private:
    std::shared_ptr<RunLog> log_;
    std::chrono::seconds elapsed_{0};
};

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

// The window's whole platform answered by the fakes above, all writing into one log.
struct FakePlatform {
    explicit FakePlatform(const QString &folder);

    std::shared_ptr<RunLog> log = std::make_shared<RunLog>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::shared_ptr<FakeWord> word = std::make_shared<FakeWord>(log);
    std::shared_ptr<FakeProcesses> processes = std::make_shared<FakeProcesses>(log);
    Platform platform;
};

} // namespace formsift::test
