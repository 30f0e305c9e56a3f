#include "FakePlatform.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxLockCheck.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"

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

namespace {

class FakeWorkbook : public SpreadsheetApplication, SpreadsheetWorkbook, SpreadsheetWorksheet {
public:
    explicit FakeWorkbook(std::shared_ptr<RunLog> log) : log_(std::move(log)) {}

    void setVisible(bool visible) override { log_->calls << (visible ? "visible true" : "visible false"); }
    void addWorkbook() override {}
    SpreadsheetWorkbook &workbooks(int) override { return *this; }
    SpreadsheetWorksheet &sheets(int) override { return *this; }
    void quit() override { log_->calls << QStringLiteral("quit"); }
    void handOver() override {}
    void saveAs(const QString &path) override { log_->calls << QStringLiteral("save ") + QFileInfo(path).fileName(); }
    void setValue(int row, int column, const QString &text) override
    {
        log_->calls << QStringLiteral("cell %1,%2 %3").arg(row).arg(column).arg(text);
    }
    void setValue(int row, int column, double number) override
    {
        log_->calls << QStringLiteral("cell %1,%2 #%3").arg(row).arg(column).arg(number);
    }

private:
    std::shared_ptr<RunLog> log_;
};

} // namespace

std::unique_ptr<SpreadsheetApplication> FakeSpreadsheet::start()
{
    log_->calls << QStringLiteral("start");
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
    converter->conversion = writeFakeConversion;
    platform.converter = converter;
    platform.clock = std::make_shared<FakeClock>(log);
}

} // namespace formsift::test
