#include "summary/SummaryRun.h"

#include "core/FormsiftError.h"
#include "core/names/SamePath.h"
#include "core/names/WordOwnerFiles.h"
#include "core/runs/ReadAhead.h"
#include "summary/rows/AlignedTexts.h"
#include "summary/files/ErrorList.h"
#include "summary/sheet/HeaderAndFileNames.h"
#include "summary/rows/LayoutComparison.h"
#include "summary/rows/LayoutReason.h"
#include "summary/sheet/NormaliseValue.h"
#include "summary/files/ResultAndErrorList.h"
#include "summary/template/TemplateMap.h"

#include <QFileInfo>
#include <algorithm>
#include <new>
#include <optional>
#include <vector>

namespace formsift {

namespace {

// The column each mark of the template names, in template order.
std::vector<int> markedColumns(const TemplateForm &form)
{
    std::vector<int> columns;
    for (const TemplateMark &mark : form.marks)
        columns.push_back(mark.column);
    return columns;
}

// What the checked template gives a run: its form, the map of its marks, and either the
// matching of rows by its labels when it holds labels, or else its layout when the run
// compares layouts.
struct TemplateReading {
    const TemplateForm &form;
    TemplateMap map;
    std::optional<RowAligner> aligner;
    std::optional<TemplateLayout> layout;
};

TemplateReading templateReading(const TemplateForm &form, const SummaryOptions &options)
{
    TemplateReading reading{form, buildTemplateMap(form), std::nullopt, std::nullopt};
    if (form.labelled())
        reading.aligner.emplace(form);
    else if (options.layoutCheck != LayoutCheck::Off)
        reading.layout.emplace(form.rows, reading.map);
    return reading;
}

// What a summary takes from one document: the trimmed texts of the cells the template
// marks, in template order, up to the first marked cell the document lacks, and why it
// lacks it; and, when layouts are compared, the first row where its layout leaves the
// template's. With a template that holds labels, the texts of every mark, taken through
// the rows that the labels matched, and the rows that did not match. Worked out where the
// document was read, so that its rows are freed there.
struct MarkedTexts {
    std::vector<QString> texts;
    QString missing; // empty when every marked cell is there
    std::optional<int> differingRow; // 0-based
    bool anotherForm = false;        // no row of it matched a template row that holds labels
    QStringList extraRows;
    QStringList missingRows;

    bool aligned() const { return !extraRows.isEmpty() || !missingRows.isEmpty(); }
};

MarkedTexts takeLabelledTexts(const TableRows &rows, const TemplateReading &model)
{
    AlignedTexts aligned = takeAlignedTexts(rows, model.form, *model.aligner);
    MarkedTexts taken;
    taken.texts = std::move(aligned.texts);
    taken.anotherForm = !aligned.sameForm;
    taken.extraRows = std::move(aligned.extraRows);
    taken.missingRows = std::move(aligned.missingRows);
    return taken;
}

MarkedTexts takeMarkedTexts(const TableRows &rows, const TemplateReading &model)
{
    if (model.aligner)
        return takeLabelledTexts(rows, model);
    MarkedTexts taken;
    if (model.layout)
        taken.differingRow = model.layout->firstDifferingRow(rows);
    for (const auto &[r, marks] : model.map) {
        for (const auto &mark : marks) {
            const int u = mark.first;
            if (r >= int(rows.size())) {
                taken.missing = QStringLiteral("没有第%1个表格行").arg(r + 1);
                return taken;
            }
            const TableRow &row = rows[size_t(r)];
            if (u >= int(row.cells.size())) {
                taken.missing = QStringLiteral("第%1个表格行没有第%2个单元格").arg(r + 1).arg(u + 1);
                return taken;
            }
            // The template marks a cell by its own text, so the value is the cell's own
            // text too: the cells of a table nested in it are marked on their own.
            taken.texts.push_back(row.cells[size_t(u)].ownText.trimmed());
        }
    }
    return taken;
}

// A document of another form fails before any of its cells is written, and so does one
// whose layout differs or whose rows needed aligning when the options say so.
void checkLayout(const MarkedTexts &taken, const QString &document, const SummaryOptions &options)
{
    if (taken.anotherForm)
        throw FormsiftError(document, QStringLiteral("与模板不是同一种表格"));
    if (options.layoutCheck != LayoutCheck::Fail)
        return;
    if (taken.differingRow)
        throw FormsiftError(document, layoutReason(QStringLiteral("第%1个表格行").arg(*taken.differingRow + 1)));
    if (taken.aligned())
        throw FormsiftError(document, layoutReason(unmatchedRows(taken.extraRows, taken.missingRows)));
}

// Writes the document's marked cells into its worksheet row, in template order; throws
// at the first cell that cannot be taken or written.
void writeMarkedCells(WorkbookRow &row, const MarkedTexts &taken, const QString &document,
                      const std::vector<int> &columns, const SummaryOptions &options)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i == taken.texts.size())
            throw FormsiftError(document, taken.missing);
        const int column = columns[i];
        row.setText(column, normaliseValue(taken.texts[i], column, options));
    }
}

// Fills the row and hands it to the workbook, also when filling it throws: what was written
// before then stays, so that a workbook left to the user after an error that ends the run
// holds every cell the run wrote.
template <typename Fill>
void takeFilledRow(ResultWorkbook &workbook, int number, const Fill &fill)
{
    WorkbookRow row(number);
    try {
        fill(row);
    } catch (...) {
        workbook.takeRow(row);
        throw;
    }
    workbook.takeRow(row);
}

// Leaves the workbook to the user: the file it was saved to, or else unsaved.
void leaveToUser(ResultWorkbook &workbook, bool saved)
{
    if (saved)
        workbook.openSaved();
    else
        workbook.keepUnsaved();
}

// The document's marked texts. A document that runs the memory out, whose rows are freed
// again, is a document that cannot be read.
MarkedTexts takeDocument(ReadAhead<MarkedTexts> &reads, int c, const QString &document)
{
    try {
        return reads.take(c);
    } catch (const std::bad_alloc &) {
        throw FormsiftError(document, QStringLiteral("内存不足，无法读取此文档"));
    }
}

// The folder's documents in listing order, the template and Word's owner files of open
// forms taken out.
DocumentListing documentList(const QString &folder, const QString &model)
{
    DocumentListing listing = listDocxDocuments(folder);
    // The template may be among the documents under another spelling of its path.
    QStringList &documents = listing.documents;
    documents.erase(std::remove_if(documents.begin(), documents.end(), SamePathAs(model)), documents.end());
    return listing;
}

} // namespace

SummaryTemplate readSummaryTemplate(const QString &model, const RowReader &read)
{
    return {model, readTemplateForm(model, read)};
}

QString resultPath(const QString &folder)
{
    return fileInFolder(folder, QStringLiteral("result.xlsx"));
}

void checkResultReplaceable(const QString &folder, const SummaryOptions &options, const Spreadsheet &spreadsheet)
{
    if (options.saveResult)
        spreadsheet.checkReplaceable(resultPath(folder));
}

SummaryOutcome runSummary(const QString &folder, const SummaryTemplate &model, const SummaryOptions &options,
                          Spreadsheet &spreadsheet, RunObserver &observer, const RowReader &read,
                          int jobs, const std::vector<FailedDocument> &failedBefore)
{
    ErrorList errors(folder);

    const DocumentListing listing = documentList(folder, model.path);
    const QStringList &documents = listing.documents;
    const int n = documents.size();
    observer.progressRange(n + 1);
    observer.progressValue(0);

    const TemplateReading modelReading = templateReading(model.form, options);
    const std::vector<int> columns = markedColumns(model.form);
    const SheetLayout resultLayout = sheetLayout(model.path, model.form, options);

    // A run that saves its result changes nothing in the folder before both its files go in
    // together at the end; one that saves none writes its error list as it goes.
    if (!options.saveResult)
        errors.clear();

    // The workbook goes to the user at the end of a run that saves none, and of a saving one
    // unless the options keep it hidden.
    const bool shown = !options.saveResult || !options.excelHidden;
    const std::unique_ptr<ResultWorkbook> workbook = spreadsheet.newWorkbook();

    SummaryOutcome outcome;
    outcome.documents = n + int(failedBefore.size());
    outcome.labelled = model.form.labelled();
    outcome.documentPaths = documents;
    outcome.ownerFiles = listing.ownerFiles;
    const auto fail = [&](const QString &document, const QString &reason) {
        outcome.failed << QFileInfo(document).fileName();
        outcome.reasons << reason;
        if (!options.saveResult) {
            errors.append(document);
            observer.errorListAvailable();
        }
    };
    bool saved = false;
    try {
        if (!resultLayout.header.empty())
            takeFilledRow(*workbook, 1, [&](WorkbookRow &row) { writeHeader(row, resultLayout); });
        for (const FailedDocument &document : failedBefore)
            fail(document.file, document.reason);
        ReadAhead<MarkedTexts> reads(n, jobs,
                                     [&](int c) { return takeMarkedTexts(read(documents[c]), modelReading); });
        for (int c = 0; c < n; ++c) {
            const QString &document = documents[c];
            takeFilledRow(*workbook, resultLayout.documentRow(c), [&](WorkbookRow &row) {
                // Every document's row has its serial number and, when the layout has the
                // column, its file name, so that a row left blank can be matched to "error.txt".
                if (options.addSerial)
                    row.setNumber(1, double(c + 1));
                writeFileName(row, resultLayout, document);
                // A document that cannot be read (a lock file beside an open form, say), whose
                // layout the options refuse or whose marked cells cannot all be written is one
                // failed document, not the end of the run.
                try {
                    const MarkedTexts taken = takeDocument(reads, c, document);
                    checkLayout(taken, document, options);
                    writeMarkedCells(row, taken, document, columns, options);
                    if (taken.differingRow)
                        outcome.differingLayouts.push_back({document, *taken.differingRow + 1});
                    if (taken.aligned())
                        outcome.alignedDocuments.push_back({document, taken.extraRows, taken.missingRows});
                } catch (const FormsiftError &error) {
                    fail(document, error.reason());
                }
            });
            observer.progressValue(c + 2);
        }

        if (options.saveResult) {
            outcome.result = resultPath(folder);
            saveResultAndErrorList(spreadsheet, *workbook, outcome.result, errors, outcome.failed);
            saved = true;
            if (!outcome.failed.isEmpty())
                observer.errorListAvailable();
            observer.resultAvailable();
        }
    } catch (...) {
        // A run ended by an error of its own, which is the one reported, leaves the workbook
        // it would show as far as it can be shown.
        if (shown) {
            try {
                leaveToUser(*workbook, saved);
            } catch (const FormsiftError &) {
            }
        }
        throw;
    }
    if (shown)
        leaveToUser(*workbook, saved);
    return outcome;
}

} // namespace formsift
