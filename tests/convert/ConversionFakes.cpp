#include "ConversionFakes.h"

#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace formsift::test {

QString CallLog::shown(const QString &path) const
{
    return !folder.isEmpty() && path.startsWith(folder + "/") ? path.mid(folder.size() + 1) : path;
}

void FakeClock::sleep(std::chrono::seconds duration)
{
    log_->calls << QString("sleep %1").arg(duration.count());
    elapsed_ += duration;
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
        : log_(std::move(log)), refused_(word.refused), written_(word.written), name_(word.name)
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
        return std::make_unique<FakeDocument>(
            log_, written_.contains(file) ? std::optional<QByteArray>(written_[file]) : std::nullopt);
    }

    void quit() override { log_->calls << "quit"; }

    QString name() const override { return name_; }

private:
    std::shared_ptr<CallLog> log_;
    QSet<QString> refused_;
    QMap<QString, QByteArray> written_;
    QString name_;
};

} // namespace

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
