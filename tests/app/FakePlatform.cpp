/*
 * Builds a Platform whose spreadsheet, converter and clock share one call log, while the shell
 * keeps its own list of opened paths. Each workbook holds that same log, so rows and saves appear
 * in the order they were called. The two document writers are a pair: one puts a header before the
 * bytes of a .docx, the other strips it again.
 */
#include "FakePlatform.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxLockCheck.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/WorkbookRowText.h"

#include <QFile>
#include <QFileInfo>

namespace formsift::test {

namespace {

const QByteArray fakeDocHeader = "{\\rtf1}";

} // namespace

QString writeFakeDoc(const QString &path, const QByteArray &bodyXml)
{
    // The .docx is first written at path itself and read back; the open below then truncates that
    // file, so the header comes first.
    const QByteArray docx = bytesOf(writeDocx(path, bodyXml));
    QFile file(path);
    // A short write throws just as a failed open does, so no test goes on with a cut document.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(fakeDocHeader + docx) != fakeDocHeader.size() + docx.size())
        throw FormsiftError(path, QStringLiteral("cannot write"));
    return path;
}

void writeFakeConversion(const QString &doc, const QString &path)
{
    QByteArray bytes = bytesOf(doc);
    // Without the header nothing is removed and the bytes are copied unchanged.
    if (bytes.startsWith(fakeDocHeader))
        bytes.remove(0, fakeDocHeader.size());
    QFile converted(path);
    if (!converted.open(QIODevice::WriteOnly | QIODevice::Truncate) || converted.write(bytes) != bytes.size())
        throw FormsiftError(path, QStringLiteral("cannot write"));
}

namespace {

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
    // These pointers are shared with the platform, so a test that later changes dialogs, shell or
    // converter changes what the window uses.
    platform.dialogs = dialogs;
    platform.shell = shell;
    platform.spreadsheet = std::make_shared<FakeSpreadsheet>(log);
    converter->conversion = writeFakeConversion;
    platform.converter = converter;
    platform.clock = std::make_shared<FakeClock>(log);
}

} // namespace formsift::test
