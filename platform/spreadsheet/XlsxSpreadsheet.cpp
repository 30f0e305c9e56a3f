/*
 * Gathers rows in memory and writes them as an .xlsx file, at a given path or as a temporary copy.
 * Rows pass through takeRow into one sheet, which save and keepUnsaved each write whole. An empty
 * savedPath_ means not yet saved: takeRow needs it empty, openSaved needs it set.
 */
#include "platform/spreadsheet/XlsxSpreadsheet.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxFile.h"
#include "platform/spreadsheet/XlsxLockCheck.h"
#include "platform/spreadsheet/XlsxSheet.h"
#include "platform/spreadsheet/XlsxUnsavedCopies.h"

#include <QDir>

namespace formsift {

namespace {

class XlsxWorkbook : public ResultWorkbook {
public:
    explicit XlsxWorkbook(std::shared_ptr<Shell> shell) : shell_(std::move(shell)) {}

    void takeRow(const WorkbookRow &row) override
    {
        if (!savedPath_.isEmpty())
            throw FormsiftError(savedPath_, QStringLiteral("工作簿已保存，不能再添加行"));
        sheet_.take(row);
    }

    void save(const QString &path) override
    {
        checkWorkbookReplaceable(path);
        writeXlsx(sheet_, path);
        // Set last, so when the check or the write throws, the workbook still counts as unsaved,
        // takes rows and can be saved again.
        savedPath_ = path;
    }

    void openSaved() override
    {
        if (savedPath_.isEmpty())
            throw FormsiftError(QString(), QStringLiteral("工作簿没有保存"));
        shell_->open(savedPath_);
    }

    void keepUnsaved() override
    {
        // savedPath_ stays as it is, so rows can still be added and save called afterwards.
        const QString copy = XlsxUnsavedCopies(QDir::tempPath()).write(sheet_);
        if (!shell_->open(copy))
            throw FormsiftError(copy, QStringLiteral("无法打开未保存的工作簿"));
    }

private:
    std::shared_ptr<Shell> shell_;
    XlsxSheet sheet_;
    QString savedPath_;
};

class XlsxSpreadsheet : public Spreadsheet {
public:
    explicit XlsxSpreadsheet(std::shared_ptr<Shell> shell) : shell_(std::move(shell)) {}

    // Each workbook shares ownership of the shell and can outlive this object.
    std::unique_ptr<ResultWorkbook> newWorkbook() override { return std::make_unique<XlsxWorkbook>(shell_); }

    void checkReplaceable(const QString &path) const override { checkWorkbookReplaceable(path); }

private:
    std::shared_ptr<Shell> shell_;
};

} // namespace

std::unique_ptr<Spreadsheet> xlsxSpreadsheet(std::shared_ptr<Shell> shell)
{
    return std::make_unique<XlsxSpreadsheet>(std::move(shell));
}

} // namespace formsift
