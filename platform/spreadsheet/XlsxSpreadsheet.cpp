/*
 * Holds workbooks in memory and passes them to the shell only when the application is let go. The
 * launcher gives its shell to each application, which owns its workbooks and directs sheet access
 * to the one added last. Since a workbook is its own worksheet, writing a cell marks that workbook
 * as changed, and the mark helps decide what show() opens. Showing happens in handOver(), or else
 * in the destructor, and needs a visible application that has not quit.
 */
#include "platform/spreadsheet/XlsxSpreadsheet.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/XlsxFile.h"
#include "platform/spreadsheet/XlsxLockCheck.h"
#include "platform/spreadsheet/XlsxSheet.h"
#include "platform/spreadsheet/XlsxUnsavedCopies.h"

#include <QDir>

#include <vector>

namespace formsift {

namespace {

// A workbook and, since it has only the one, its worksheet.
class XlsxWorkbook : public SpreadsheetWorkbook, public SpreadsheetWorksheet {
public:
    void setValue(int row, int column, const QString &text) override
    {
        sheet_.set(row, column, typedCell(text));
        changed_ = true;
    }

    void setValue(int row, int column, double number) override
    {
        sheet_.set(row, column, numberCell(number));
        changed_ = true;
    }

    void saveAs(const QString &path) override
    {
        checkWorkbookReplaceable(path);
        writeXlsx(sheet_, path);
        // Reached only once the file is written: after a failed save the earlier path and mark
        // stand, and show() goes by them.
        savedPath_ = path;
        changed_ = false;
    }

    // Hands the workbook to the user: its saved file while unchanged since saving, else a
    // copy written for it. Throws FormsiftError when the copy cannot be written or opened.
    void show(Shell &shell) const
    {
        // A workbook never saved has no path and goes out as a copy, even if no cell was set.
        if (!savedPath_.isEmpty() && !changed_) {
            shell.open(savedPath_);
            return;
        }
        const QString copy = XlsxUnsavedCopies(QDir::tempPath()).write(sheet_);
        if (!shell.open(copy))
            throw FormsiftError(copy, QStringLiteral("无法打开未保存的工作簿"));
    }

private:
    XlsxSheet sheet_;
    QString savedPath_;
    bool changed_ = false;
};

class XlsxApplication : public SpreadsheetApplication {
public:
    explicit XlsxApplication(std::shared_ptr<Shell> shell) : shell_(std::move(shell)) {}

    // Released without being handed over, the application goes with a run that ended by an
    // error of its own, which is the one reported; its workbooks are shown as far as they can be.
    ~XlsxApplication() override
    {
        if (!running_ || !visible_ || handedOver_)
            return;
        for (const auto &workbook : workbooks_) {
            // Caught per workbook, so that one failure does not keep the others from being shown
            // and no FormsiftError leaves the destructor, which would end the program.
            try {
                workbook->show(*shell_);
            } catch (const FormsiftError &) {
            }
        }
    }

    void setVisible(bool visible) override
    {
        ensureRunning();
        visible_ = visible;
    }

    void addWorkbook() override
    {
        ensureRunning();
        workbooks_.push_back(std::make_unique<XlsxWorkbook>());
        // The workbook lives on the heap, so this pointer stays good when the vector grows.
        active_ = workbooks_.back().get();
    }

    SpreadsheetWorkbook &workbooks(int index) override
    {
        ensureRunning();
        // Indexes count from 1: with two workbooks, 1 and 2 give elements 0 and 1, while 0 and 3
        // throw.
        if (index < 1 || index > int(workbooks_.size()))
            throw FormsiftError(QString(), QStringLiteral("没有第%1个工作簿").arg(index));
        return *workbooks_[size_t(index - 1)];
    }

    SpreadsheetWorksheet &sheets(int index) override
    {
        ensureRunning();
        if (!active_)
            throw FormsiftError(QString(), QStringLiteral("没有打开的工作簿"));
        if (index != 1)
            throw FormsiftError(QString(), QStringLiteral("工作簿中没有第%1个工作表").arg(index));
        return *active_;
    }

    // Drops the workbooks unshown; references from workbooks() and sheets() are dead afterwards,
    // and a later call, even a second quit(), throws.
    void quit() override
    {
        ensureRunning();
        running_ = false;
        workbooks_.clear();
        active_ = nullptr;
    }

    void handOver() override
    {
        ensureRunning();
        // Set before showing, so that when show() throws, the destructor does not open the same
        // workbooks again.
        handedOver_ = true;
        if (!visible_)
            return;
        for (const auto &workbook : workbooks_)
            workbook->show(*shell_);
    }

private:
    void ensureRunning() const
    {
        if (!running_)
            throw FormsiftError(QString(), QStringLiteral("电子表格程序已退出"));
    }

    std::shared_ptr<Shell> shell_;
    std::vector<std::unique_ptr<XlsxWorkbook>> workbooks_;
    XlsxWorkbook *active_ = nullptr;
    bool visible_ = false;
    bool running_ = true;
    bool handedOver_ = false;
};

class XlsxLauncher : public SpreadsheetLauncher {
public:
    explicit XlsxLauncher(std::shared_ptr<Shell> shell) : shell_(std::move(shell)) {}

    std::unique_ptr<SpreadsheetApplication> start() override
    {
        return std::make_unique<XlsxApplication>(shell_);
    }

    void checkReplaceable(const QString &path) const override { checkWorkbookReplaceable(path); }

private:
    std::shared_ptr<Shell> shell_;
};

} // namespace

std::unique_ptr<SpreadsheetLauncher> xlsxSpreadsheet(std::shared_ptr<Shell> shell)
{
    return std::make_unique<XlsxLauncher>(std::move(shell));
}

} // namespace formsift
