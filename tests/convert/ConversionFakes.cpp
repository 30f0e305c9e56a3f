#include "ConversionFakes.h"

#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace formsift::test {

QString CallLog::shown(const QString &path) const
{
    if (partFileOwner(QFileInfo(path).fileName()) == QCoreApplication::applicationPid())
        return "PART";
    return !folder.isEmpty() && path.startsWith(folder + "/") ? path.mid(folder.size() + 1) : path;
}

void FakeClock::sleep(std::chrono::seconds duration)
{
    log_->calls << QString("sleep %1").arg(duration.count());
    elapsed_ += duration;
    if (whileAsleep)
        whileAsleep();
}

namespace {

class FakeDocument : public WordDocument {
public:
    FakeDocument(std::shared_ptr<CallLog> log, std::optional<QByteArray> written)
        : log_(std::move(log)), written_(std::move(written))
    {
    }

    void saveAs(const QString &path, int format) override
    {
        log_->calls << QString("saveAs %1 %2").arg(log_->shown(path)).arg(format);
        if (!written_) {
            writeDocx(path, table({row({"converted"})}));
            return;
        }
        if (written_->isNull())
            return;
        QFile target(path);
        if (!target.open(QIODevice::WriteOnly) || target.write(*written_) != written_->size())
            throw FormsiftError(path, "cannot write");
    }

    void close() override { log_->calls << "close"; }

private:
    std::shared_ptr<CallLog> log_;
    std::optional<QByteArray> written_;
};

class FakeApplication : public WordApplication {
public:
    FakeApplication(std::shared_ptr<CallLog> log, const FakeWord &word)
        : log_(std::move(log)), refused_(word.refused), unconvertible_(word.unconvertible), written_(word.written),
          name_(word.name)
    {
    }

    std::unique_ptr<WordDocument> open(const QString &file) override
    {
        QString call = "open " + log_->shown(file);
        if (!log_->folder.isEmpty())
            call += " [" + QDir(log_->folder).entryList({"*.doc", "*.docx"}, QDir::Files).join(", ") + "]";
        log_->calls << call;
        if (refused_.contains(file))
            throw FormsiftError(file, "refused");
        if (unconvertible_.contains(file))
            throw UnconvertibleDocument(file, "cannot open");
        return std::make_unique<FakeDocument>(
            log_, written_.contains(file) ? std::optional<QByteArray>(written_[file]) : std::nullopt);
    }

    void quit() override { log_->calls << "quit"; }

    QString name() const override { return name_; }

private:
    std::shared_ptr<CallLog> log_;
    QSet<QString> refused_;
    QSet<QString> unconvertible_;
    QMap<QString, QByteArray> written_;
    QString name_;
};

} // namespace

class FakeConvertedBatch : public ConvertedBatch {
public:
    std::optional<QString> output(const QString &file) const override
    {
        return outputs.contains(file) ? std::optional<QString>(outputs[file]) : std::nullopt;
    }

    QTemporaryDir folder;
    QMap<QString, QString> outputs;
};

std::unique_ptr<ConvertedBatch> FakeBatch::convert(const QStringList &files, int processes,
                                                   const BatchProgress &progress)
{
    QStringList shown;
    for (const QString &file : files)
        shown << log_->shown(file);
    log_->calls << QString("batch %1, %2 at once").arg(shown.join(' ')).arg(processes);
    auto batch = std::make_unique<FakeConvertedBatch>();
    for (int i = 0; i < files.size(); ++i) {
        if (left.contains(files[i]))
            continue;
        const QString output = batch->folder.filePath(QString::number(i) + ".docx");
        if (written.contains(files[i])) {
            QFile file(output);
            if (!file.open(QIODevice::WriteOnly) || file.write(written[files[i]]) != written[files[i]].size())
                throw FormsiftError(output, "cannot write");
        } else {
            writeDocx(output, table({row({"batch"})}));
        }
        batch->outputs[files[i]] = output;
        progress(files[i], batch->outputs.size());
    }
    return batch;
}

std::unique_ptr<WordApplication> FakeWord::create(const QString &progId)
{
    log_->calls << "create " + progId;
    return std::make_unique<FakeApplication>(log_, *this);
}

class FakeProcessQueryService : public ProcessQueryService {
public:
    explicit FakeProcessQueryService(FakeProcessQuery &owner) : owner_(owner) {}

    QList<qint64> execQuery(const QString &query) override
    {
        owner_.log_->calls << "query " + query;
        if (owner_.clock_)
            owner_.clock_->advance(owner_.queryTime_);
        const size_t index = std::min(owner_.asked_++, owner_.answers_.size() - 1);
        QList<qint64> ids;
        for (int i = 0; i < owner_.answers_[index]; ++i)
            ids << 1000 + i;
        return ids;
    }

private:
    FakeProcessQuery &owner_;
};

std::unique_ptr<ProcessQueryService> FakeProcessQuery::bind(const QString &moniker)
{
    log_->calls << "bind " + moniker;
    return std::make_unique<FakeProcessQueryService>(*this);
}

} // namespace formsift::test
