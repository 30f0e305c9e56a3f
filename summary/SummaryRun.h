// The summary: every document of a folder as one row of "result.xlsx", taken from the
// cells the template marks with column numbers, and "error.txt" for the documents that
// fail. It may use the spreadsheet's interface (platform/spreadsheet/Spreadsheet.h),
// document/ and core/. Its entry point is runSummary below, which takes the template as
// readSummaryTemplate read and checked it; its pure steps take and return plain data:
//   template/  the template's marks and labels, the check that refuses one, column numbers,
//              the columns' titles
//   rows/      a document's rows matched to a labelled template's, the layout comparison of
//              a label-less one, and how both are told
//   sheet/     the header row and the file-name column, the values as the options make them
//   files/     "error.txt", and both files put in place together at the end

#pragma once

#include "core/runs/FailedDocument.h"
#include "core/runs/RunObserver.h"
#include "document/ReadTableRows.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "summary/SummaryOptions.h"
#include "summary/template/TemplateForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace formsift {

// A document that went in although its table layout leaves the template's.
struct LayoutDifference {
    QString document;
    int row = 0; // the first row that differs, counted from 1
};

// A document whose rows were matched to the template's by their labels, and the rows that
// did not match, each "第N个表格行“its first text”".
struct AlignedDocument {
    QString document;
    QStringList extraRows;   // its rows that match no row of the template
    QStringList missingRows; // the template's rows that match no row of it
};

// What a summary run did.
struct SummaryOutcome {
    int documents = 0;  // documents in the folder, the template not counted, failed .doc files counted
    QStringList documentPaths; // the documents, in the order of their worksheet rows
    QStringList ownerFiles;    // Word's owner files of open forms ("~$NAME"), left out, in listing order
    QStringList failed;  // file names listed in "error.txt": the failed .doc files, then in document order
    QStringList reasons; // why each of them failed, in the same order
    QString result;     // the saved workbook; empty when it was not saved
    // With LayoutCheck::Report, the documents whose layout differs and that did not fail,
    // in document order.
    QList<LayoutDifference> differingLayouts;
    bool labelled = false; // the template holds labels besides its column numbers
    // With a labelled template, the documents that went in after their rows were aligned,
    // in document order.
    std::vector<AlignedDocument> alignedDocuments;
};

// The template of a summary, read and checked: its path, by which the summary knows it among
// the folder's documents and leaves it out, and its form.
struct SummaryTemplate {
    QString path;
    TemplateForm form;
};

// Reads the template with read and checks it (readTemplateForm). Throws FormsiftError naming
// the template with the first problem of its check, and read's error when it cannot be read.
SummaryTemplate readSummaryTemplate(const QString &model, const RowReader &read = readTableRows);

// folder + "/result.xlsx"
QString resultPath(const QString &folder);

// For a run that saves its result: throws FormsiftError when the spreadsheet would not
// replace "result.xlsx" (read-only, open in a spreadsheet application, or a folder), so that
// a face can refuse the run before any work is done. Saving asks again.
void checkResultReplaceable(const QString &folder, const SummaryOptions &options, const Spreadsheet &spreadsheet);

// The summary of a folder: one worksheet row per .docx document of the folder (the
// template excepted), filled from the cells the checked template marks, saved as
// folder + "/result.xlsx" when the options ask for it. A document that cannot be read
// (running out of memory included), or whose marked cells cannot all be written, goes to
// folder + "/error.txt" and the run goes on; its row keeps its serial number. The options
// may have each document's table layout compared with the template's (LayoutCheck). The
// workbook is made once the sheet's layout is known and takes the rows in order as they are
// filled; at the end, a run that saves none leaves it to the user unsaved, and a saving one
// opens the saved file unless the options keep it hidden; a run that an error ends leaves
// it so as far as it can. A run that saves its result changes neither "error.txt" nor
// "result.xlsx" until it puts both in place together at its end (see
// ResultAndErrorList.h); one that saves none writes "error.txt" as it goes. Throws
// FormsiftError for what ends the run: an unreadable folder, a file-name column beyond the
// sheet's last column (sheetLayout; before "error.txt" is touched), the workbook failing
// outside a document's cells, "error.txt" that cannot be written.
// The documents are read on `jobs` threads (read must then be safe to call on several at
// once) and written in folder order on the calling thread, so that everything the run
// shows and writes is the same for any number of jobs.
// The documents that failed before the run (.doc files the .doc step could not convert) are
// counted among the documents and listed first among the failed, in "error.txt" too; they
// have no row.
SummaryOutcome runSummary(const QString &folder, const SummaryTemplate &model, const SummaryOptions &options,
                          Spreadsheet &spreadsheet, RunObserver &observer,
                          const RowReader &read = readTableRows, int jobs = 1,
                          const std::vector<FailedDocument> &failedBefore = {});

} // namespace formsift
