/*
 * Turns a sheet of cells into an .xlsx file through libxlsxwriter. writeXlsx opens a workbook on a
 * WorkbookPart, sets column widths, writes the cells, closes the workbook and only then copies the
 * part over the target. Errors the writer reports are thrown as FormsiftError naming the target,
 * before that copy starts.
 */
#include "platform/spreadsheet/XlsxFile.h"

#include "core/FormsiftError.h"
#include "platform/spreadsheet/WorkbookPart.h"
#include "platform/spreadsheet/XlsxCellText.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>

namespace formsift {

namespace {

// Excel's widest column, in characters.
constexpr double maximumColumnWidth = 255;
// Room beside the longest line, in characters.
constexpr double columnPadding = 2;

// Frees a workbook that an exception leaves unclosed.
struct WorkbookFree {
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// One cell format per number of decimals, and one for wrapped text, made as needed.
class Formats {
public:
    explicit Formats(lxw_workbook *workbook) : workbook_(workbook) {}

    // Null stands for the writer's default format, enough for one-line text and general numbers.
    lxw_format *of(const SpreadsheetCell &cell)
    {
        if (cell.kind == SpreadsheetCell::Kind::Text)
            return cell.wraps() ? wrapped() : nullptr;
        if (cell.decimals < 0)
            return nullptr;
        // A reference to the map's slot, so that the format made below is kept: every cell with 2
        // decimals shares one "0.00" format.
        lxw_format *&format = numbers_[cell.decimals];
        if (!format) {
            format = workbook_add_format(workbook_);
            const QByteArray code = cell.decimals == 0 ? QByteArray("0") : "0." + QByteArray(cell.decimals, '0');
            format_set_num_format(format, code.constData());
        }
        return format;
    }

private:
    lxw_format *wrapped()
    {
        if (!wrapped_) {
            wrapped_ = workbook_add_format(workbook_);
            format_set_text_wrap(wrapped_);
        }
        return wrapped_;
    }

    // The workbook owns the formats made from it, so nothing here frees them.
    lxw_workbook *workbook_;
    std::map<int, lxw_format *> numbers_;
    lxw_format *wrapped_ = nullptr;
};

// Column number to its longest line; a column without cells has no entry and keeps the default
// width.
std::map<int, int> widestLines(const XlsxSheet &sheet)
{
    std::map<int, int> widths;
    for (const auto &[row, cells] : sheet.rows()) {
        for (const auto &[column, cell] : cells) {
            int &width = widths[column];
            width = std::max(width, cell.displayWidth());
        }
    }
    return widths;
}

void check(lxw_error error, const QString &path)
{
    if (error != LXW_NO_ERROR)
        throw FormsiftError(path, QStringLiteral("无法写入工作簿(%1)").arg(QString::fromUtf8(lxw_strerror(error))));
}

void writeCells(lxw_workbook *workbook, const XlsxSheet &sheet, const QString &path)
{
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook, "Sheet1");
    if (!worksheet)
        throw FormsiftError(path, QStringLiteral("无法创建工作表"));

    for (const auto &[column, width] : widestLines(sheet)) {
        // Columns are widened, never narrowed: a longest line of 20 gives 22 characters, while one
        // of 5 gives 7, below the default, and is left alone.
        const double characters = std::min(maximumColumnWidth, width + columnPadding);
        if (characters > LXW_DEF_COL_WIDTH)
            check(worksheet_set_column(worksheet, lxw_col_t(column - 1), lxw_col_t(column - 1), characters, nullptr),
                  path);
    }

    Formats formats(workbook);
    // Rows have to come in ascending order, since in constant memory mode the writer cannot go
    // back to an earlier row.
    for (const auto &[row, cells] : sheet.rows()) {
        for (const auto &[column, cell] : cells) {
            // The sheet counts from 1 and the writer from 0, so row 1, column 1 is written at 0,
            // 0.
            const auto r = lxw_row_t(row - 1);
            const auto c = lxw_col_t(column - 1);
            if (cell.kind == SpreadsheetCell::Kind::Number)
                check(worksheet_write_number(worksheet, r, c, cell.number, formats.of(cell)), path);
            else
                check(worksheet_write_string(worksheet, r, c, xlsxCellText(cell.text).constData(), formats.of(cell)), path);
        }
    }
}

} // namespace

void writeXlsx(const XlsxSheet &sheet, const QString &path)
{
    // Declared before the workbook, so that after an exception the workbook is freed before the
    // folder holding its file is removed.
    WorkbookPart part(path);
    lxw_workbook_options options{};
    // Rows go to the file as they are written, so the workbook is not held twice.
    options.constant_memory = LXW_TRUE;
    // The option takes a non-const pointer, so it points into this copy, which outlives the
    // workbook.
    QByteArray temporaryFolder = part.temporaryFolder();
    if (!temporaryFolder.isEmpty())
        options.tmpdir = temporaryFolder.data();
    Workbook workbook(workbook_new_opt(part.name().constData(), &options));
    if (!workbook)
        throw FormsiftError(path, QStringLiteral("无法创建工作簿"));
    writeCells(workbook.get(), sheet, path);
    // workbook_close frees the workbook even when it fails, so ownership is given up first;
    // keeping it would free the workbook twice.
    check(workbook_close(workbook.release()), path);
    part.putInPlace();
}

} // namespace formsift
