// The spreadsheet as the summary drives it (Spreadsheet.h, the interface), and its one
// backend on both systems: a real .xlsx written with libxlsxwriter (XlsxSpreadsheet.h),
// with the lock check of result.xlsx, the unsaved copies shown instead of saved, and the
// workbook written as a part file. It may use platform/shell, platform/processes and
// core/. Its entry point is SpreadsheetLauncher below.

#pragma once

#include <QString>
#include <memory>

namespace formsift {

// The spreadsheet application as the summary run drives it, operation for operation.
// Every operation that cannot be done throws FormsiftError.

// One worksheet: cells addressed by 1-based row and column.
class SpreadsheetWorksheet {
public:
    virtual ~SpreadsheetWorksheet() = default;
    // The text goes in as if typed into the cell.
    virtual void setValue(int row, int column, const QString &text) = 0;
    // A number cell.
    virtual void setValue(int row, int column, double number) = 0;
};

class SpreadsheetWorkbook {
public:
    virtual ~SpreadsheetWorkbook() = default;
    // Writes the workbook to path, replacing a file of that name.
    virtual void saveAs(const QString &path) = 0;
};

// A running spreadsheet application. Released without quit(), it stays in the user's
// hands: when visible, its open workbooks are shown to the user, at handOver() or else,
// as well as they can be, at release.
class SpreadsheetApplication {
public:
    virtual ~SpreadsheetApplication() = default;
    virtual void setVisible(bool visible) = 0;
    // A new, empty workbook becomes the active one.
    virtual void addWorkbook() = 0;
    // The application's workbooks, from 1.
    virtual SpreadsheetWorkbook &workbooks(int index) = 0;
    // The active workbook's worksheets, from 1.
    virtual SpreadsheetWorksheet &sheets(int index) = 0;
    // Ends the application; unsaved work is dropped.
    virtual void quit() = 0;
    // Leaves the application to the user at the end of its work: when visible, its open
    // workbooks are shown now, and not again at release. Throws FormsiftError naming the
    // file when a workbook that is saved nowhere cannot be shown, since nothing else then
    // keeps its cells; a saved workbook stands in its file whether it opens or not.
    virtual void handOver() = 0;
};

// Starts a spreadsheet application.
class SpreadsheetLauncher {
public:
    virtual ~SpreadsheetLauncher() = default;
    virtual std::unique_ptr<SpreadsheetApplication> start() = 0;
    // Whether a workbook saved at path would replace what stands there: throws
    // FormsiftError naming path when it would not (read-only, open in a spreadsheet
    // application, a folder), so that a run can be refused before it starts. Nothing is
    // thrown when nothing stands at path.
    virtual void checkReplaceable(const QString &path) const = 0;
};

} // namespace formsift
