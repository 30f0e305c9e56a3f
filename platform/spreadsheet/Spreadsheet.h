// The result workbook as the summary fills it (Spreadsheet.h, the interface), and its one
// backend on both systems: a real .xlsx written with libxlsxwriter (XlsxSpreadsheet.h),
// with the lock check of result.xlsx, the unsaved copies left to the user, and the
// workbook written as a part file. It may use platform/shell, platform/processes and
// core/. Its entry point is Spreadsheet below.

#pragma once

#include "platform/spreadsheet/WorkbookRow.h"

#include <QString>
#include <memory>

namespace formsift {

// A workbook of one worksheet, filled row by row. Its rows come in ascending order of their
// numbers, each once and before the workbook is saved, so that a row can go to its file as
// soon as it is taken; a number left out is an empty row. Every operation that cannot be
// done throws FormsiftError.
class ResultWorkbook {
public:
    virtual ~ResultWorkbook() = default;
    // Throws for a row that does not come after the last one taken, or after saving.
    virtual void takeRow(const WorkbookRow &row) = 0;
    // Writes the workbook to path, replacing what stands there; refused, before anything is
    // written, where checkReplaceable would refuse.
    virtual void save(const QString &path) = 0;
    // Opens the file the workbook was saved to for the user. The workbook stands in that file
    // whether it opens or not, so only a workbook saved nowhere throws.
    virtual void openSaved() = 0;
    // Leaves the workbook to the user without saving it: a copy of it opens, which nothing
    // else keeps for the user, so it throws, naming the copy, when the copy does not open. A
    // workbook whose saving failed may still be left so.
    virtual void keepUnsaved() = 0;
};

// This platform's workbooks.
class Spreadsheet {
public:
    virtual ~Spreadsheet() = default;
    // A new, empty workbook.
    virtual std::unique_ptr<ResultWorkbook> newWorkbook() = 0;
    // Whether a workbook saved at path would replace what stands there: throws
    // FormsiftError naming path when it would not (read-only, open in a spreadsheet
    // application, a folder), so that a run can be refused before it starts. Nothing is
    // thrown when nothing stands at path.
    virtual void checkReplaceable(const QString &path) const = 0;
};

} // namespace formsift
