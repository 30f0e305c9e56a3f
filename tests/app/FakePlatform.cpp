#include "FakePlatform.h"

#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxLockCheck.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/WorkbookRowText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace formsift::test {

namespace {

const QByteArray fakeDocHeader = "{\\rtf1}";

} // namespace

QString writeFakeDoc(const QString &path, const QByteArray &bodyXml)
{
    const QByteArray docx = bytesOf(writeDocx(path, bodyXml));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(fakeDocHeader + docx) != fakeDocHeader.size() + docx.size())
        throw FormsiftError(path, QStringLiteral("cannot write"));
    return path;
}

void writeFakeConversion(const QString &doc, const QString &path)
{
    QByteArray bytes = bytesOf(doc);
    if (bytes.startsWith(fakeDocHeader))
        bytes.remove(0, fakeDocHeader.size());
    QFile converted(path);
    if (!converted.open(QIODevice::WriteOnly | QIODevice::Truncate) || converted.write(bytes) != bytes.size())
        throw FormsiftError(path, QStringLiteral("cannot write"));
}

QString RunLog::shown(const QString &path) const
{
    if (partFileOwner(QFileInfo(path).fileName()) == QCoreApplication::applicationPid())
        return QStringLiteral("PART");
    return path.startsWith(folder + QLatin1Char('/')) ? path.mid(folder.size() + 1) : path;
}

namespace {

class FakeDocument : public WordDocument {
public:
    FakeDocument(std::shared_ptr<RunLog> log, QString file, std::function<void(const QString &)> afterSave)
        : log_(std::move(log)), file_(std::move(file)), afterSave_(std::move(afterSave))
    {
    }

    void saveAs(const QString &path, int format) override
    {
        log_->calls << QStringLiteral("saveAs %1 %2").arg(log_->shown(path)).arg(format);
        writeFakeConversion(file_, path);
        if (afterSave_)
            afterSave_(file_);
    }

    void close() override { log_->calls << QStringLiteral("close"); }

private:
    std::shared_ptr<RunLog> log_;
    QString file_;
    std::function<void(const QString &)> afterSave_;
};

class FakeApplication : public WordApplication {
public:
    FakeApplication(std::shared_ptr<RunLog> log, const FakeWord &word)
        : log_(std::move(log)), refused_(word.refused), afterSave_(word.afterSave)
    {
    }

    std::unique_ptr<WordDocument> open(const QString &file) override
    {
        const QStringList present = QDir(log_->folder).entryList({"*.doc", "*.docx"}, QDir::Files, QDir::Name);
        log_->calls << QStringLiteral("open %1 [%2]").arg(log_->shown(file), present.join(", "));
        if (refused_.contains(file))
            throw FormsiftError(file, QStringLiteral("无法打开文档"));
        return std::make_unique<FakeDocument>(log_, file, afterSave_);
    }

    void quit() override { log_->calls << QStringLiteral("quit"); }

private:
    std::shared_ptr<RunLog> log_;
    QSet<QString> refused_;
    std::function<void(const QString &)> afterSave_;
};

class FakeWorkbook : public ResultWorkbook {
public:
    explicit FakeWorkbook(std::shared_ptr<RunLog> log) : log_(std::move(log)) {}

    void takeRow(const WorkbookRow &row) override
    {
        log_->calls << QStringLiteral("row %1 ").arg(row.number()) + cellsText(row);
    }
    void save(const QString &path) override { log_->calls << QStringLiteral("save ") + QFileInfo(path).fileName(); }
    void openSaved() override { log_->calls << QStringLiteral("open saved"); }
    void keepUnsaved() override { log_->calls << QStringLiteral("keep unsaved"); }

private:
    std::shared_ptr<RunLog> log_;
};

} // namespace

std::unique_ptr<WordApplication> FakeWord::create(const QString &progId)
{
    log_->calls << QStringLiteral("create ") + progId;
    return std::make_unique<FakeApplication>(log_, *this);
}

class FakeProcessService : public ProcessQueryService {
public:
    explicit FakeProcessService(FakeProcesses &owner) : owner_(owner) {}

    QList<qint64> execQuery(const QString &query) override
    {
        const int running = owner_.running[std::min(owner_.asked_++, owner_.running.size() - 1)];
        owner_.log_->calls << QStringLiteral("query %1: %2 running").arg(query).arg(running);
        QList<qint64> ids;
        for (int i = 0; i < running; ++i)
            ids << 1000 + i;
        return ids;
    }

private:
    FakeProcesses &owner_;
};

std::unique_ptr<ProcessQueryService> FakeProcesses::bind(const QString &moniker)
{
    log_->calls << QStringLiteral("bind ") + moniker;
    return std::make_unique<FakeProcessService>(*this);
}

void FakeClock::sleep(std::chrono::seconds duration)
{
    log_->calls << QStringLiteral("sleep %1").arg(duration.count());
    elapsed_ += duration;
}

std::unique_ptr<ResultWorkbook> FakeSpreadsheet::newWorkbook()
{
    log_->calls << QStringLiteral("workbook");
    return std::make_unique<FakeWorkbook>(log_);
}

void FakeSpreadsheet::checkReplaceable(const QString &path) const
{
    checkWorkbookReplaceable(path);
}

bool RecordingShell::open(const QString &path)
{
    opened << path;
    return QFileInfo::exists(path);
}

FakePlatform::FakePlatform(const QString &folder)
{
    log->folder = folder;
    platform.dialogs = dialogs;
    platform.shell = shell;
    platform.spreadsheet = std::make_shared<FakeSpreadsheet>(log);
    platform.word = word;
    platform.processes = processes;
    platform.clock = std::make_shared<FakeClock>(log);
}

} // namespace formsift::test
