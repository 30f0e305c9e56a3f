#pragma once

#include "convert/Clock.h"
#include "convert/LegacyConversion.h"
#include "platform/word/DocxConverter.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace formsift::test {

// The calls the fakes receive, in order, as short texts such as "write a.doc PART".
struct CallLog {
    // Paths inside this folder are written relative to it, a part file of this process as "PART".
    QString folder;
    QStringList calls;

    QString shown(const QString &path) const;
};

// A clock that stands still except when it sleeps or is told to advance. Where whileAsleep is
// set, each sleep calls it.
class FakeClock : public Clock {
public:
    explicit FakeClock(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : log_(std::move(log)) {}
    TimePoint now() override { return TimePoint{} + elapsed_; }
    void sleep(std::chrono::seconds duration) override;
    void advance(std::chrono::milliseconds duration) { elapsed_ += duration; }
    std::chrono::milliseconds elapsed() const { return elapsed_; }
    std::function<void()> whileAsleep;

private:
    std::shared_ptr<CallLog> log_;
    std::chrono::milliseconds elapsed_{0};
};

// Writes a .docx whose one cell reads "converted" at docx.
void writeConvertedDocx(const QString &file, const QString &docx);

// A converter, named "Word", that records its calls and converts each file when it is asked
// for it, as Word does: "convert a.doc b.doc, 2 at once"; "write a.doc PART [a.doc, b.doc]",
// with the .doc and .docx files of the log's folder as they are then where the log has one;
// "still runs: yes". It tells of each file before it converts it, that file not counted, and
// writes its .docx through `conversion`, the file read as it is then. A file in `unconvertible`
// fails with "cannot open"; one in `refused` throws FormsiftError as the word processor does
// when it fails. With readWhenGiven it reads each file as it is given, as a converter of many
// at once does, and the first .docx of it is made from that, as a batch's. `running` answers stillRuns, the
// last answer repeated; each answer moves `clock`, where it is set, on by queryTime.
class FakeConverter : public DocxConverter {
public:
    explicit FakeConverter(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    std::unique_ptr<DocxConversions> convert(const QStringList &files, int jobs,
                                             const ConverterProgress &progress) override;
    bool stillRuns() override;
    QString name() const override { return "Word"; }

    std::function<void(const QString &file, const QString &docx)> conversion = writeConvertedDocx;
    QSet<QString> unconvertible;
    QSet<QString> refused;
    bool readWhenGiven = false;
    std::vector<bool> running{false};
    FakeClock *clock = nullptr;
    std::chrono::milliseconds queryTime{0};

private:
    friend class FakeConversions;
    std::shared_ptr<CallLog> log_;
    size_t asked_ = 0;
};

// The fake converter, with the answers of stillRuns given, and the clock of the wait, logging
// into one log, as the .doc step gets them.
struct FakeConversionPlatform {
    explicit FakeConversionPlatform(std::shared_ptr<CallLog> calls, std::vector<bool> running = {false})
        : log(calls), converter(std::make_shared<FakeConverter>(calls)), clock(std::make_shared<FakeClock>(calls))
    {
        converter->running = std::move(running);
    }
    operator ConversionPlatform() const { return {converter, clock}; }

    std::shared_ptr<CallLog> log;
    std::shared_ptr<FakeConverter> converter;
    std::shared_ptr<FakeClock> clock;
};

} // namespace formsift::test
