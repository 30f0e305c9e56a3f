#pragma once

#include "convert/Clock.h"
#include "platform/processes/ProcessQuery.h"
#include "platform/word/WordProcessor.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace formsift::test {

// The calls the fakes receive, in order, as short texts such as "open a.doc".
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

// A batch converter that records its calls ("batch a.doc b.doc, 2 at once") and converts every
// file it is given, in turn, into a .docx whose one cell reads "batch", telling of each; it
// leaves out the files in `left` and writes, for a file in `written`, those bytes instead.
class FakeBatch : public BatchConverter {
public:
    explicit FakeBatch(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    std::unique_ptr<ConvertedBatch> convert(const QStringList &files, int processes,
                                            const BatchProgress &progress) override;
    QSet<QString> left;
    QMap<QString, QByteArray> written;

private:
    std::shared_ptr<CallLog> log_;
};

// Word that records its calls; SaveAs writes a small .docx. open logs the .doc and .docx
// files of the log's folder as they are when the file is opened. It has the batch
// converter `batch`, where it is set.
class FakeWord : public WordProcessor {
public:
    explicit FakeWord(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    std::unique_ptr<WordApplication> create(const QString &progId) override;
    BatchConverter *batchConverter() override { return batch.get(); }
    std::shared_ptr<FakeBatch> batch;
    // Files whose opening fails as Word fails (FormsiftError), and files Word cannot open
    // (UnconvertibleDocument, "cannot open").
    QSet<QString> refused;
    QSet<QString> unconvertible;
    // What SaveAs writes for a .doc, by the .doc's path, in place of a .docx whose one cell
    // reads "converted"; a null array writes nothing.
    QMap<QString, QByteArray> written;
    // The name the application object gives itself.
    QString name = "Word";

private:
    std::shared_ptr<CallLog> log_;
};

// A process query that records its calls and answers with the given numbers of running
// Word processes, the last one repeated; each query moves the clock on by queryTime.
class FakeProcessQuery : public ProcessQuery {
public:
    FakeProcessQuery(std::shared_ptr<CallLog> log, std::vector<int> answers, FakeClock *clock = nullptr,
                     std::chrono::milliseconds queryTime = {})
        : log_(std::move(log)), answers_(std::move(answers)), clock_(clock), queryTime_(queryTime)
    {
    }
    std::unique_ptr<ProcessQueryService> bind(const QString &moniker) override;

private:
    friend class FakeProcessQueryService;
    std::shared_ptr<CallLog> log_;
    std::vector<int> answers_;
    size_t asked_ = 0;
    FakeClock *clock_;
    std::chrono::milliseconds queryTime_;
};

} // namespace formsift::test
