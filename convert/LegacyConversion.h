// The .doc step: a folder's legacy .doc files converted to .docx through the word
// processor, many per start where it can (a batch) and otherwise one by one, each checked to
// read back as its document (ConvertedDocx.h) before its .doc is deleted once Word has
// exited. It may use the platform's word processor, process query and file-format sniffer,
// document/ and core/. Its entry point is convertLegacyDocuments below, which both faces run.

#pragma once

#include "convert/Clock.h"
#include "core/names/WordOwnerFiles.h"
#include "core/runs/FailedDocument.h"
#include "platform/processes/ProcessQuery.h"
#include "platform/word/BatchConverter.h"
#include "platform/word/WordProcessor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace formsift {

// Converts one .doc file through Word: creates "Word.Application", opens file, saves it
// as file + "x" in format 12 (so "A.DOC" gives "A.DOCx"), closes it and quits Word; a .docx
// renamed .doc is written as it is without Word (writeWordPackageAsDocx). Then
// checks what was written, whichever word processor wrote it (checkConvertedDocx): a .docx
// that is not the document is removed and the .doc stays.
// Throws UnconvertibleDocument, naming file, when Word cannot convert the document or the
// check refuses the .docx; Word is then asked to quit, as far as it still answers. Throws
// FormsiftError when Word fails otherwise, nothing being closed or quit after it.
void convertDoc(const QString &file, WordProcessor &word);

// Deletes file once no Word process runs any more. Each pass notes the time, binds
// "winmgmts:" and asks for the running "WINWORD.EXE" processes; with none the file is
// deleted, otherwise the pass sleeps 3 seconds and, unless the time it noted lies more
// than 20 seconds after the start, the next pass begins. Word that never exits thus costs
// about eight queries and 24 seconds, and the file stays.
// A read-only file is never deleted, as the Windows file system refuses it: false at once,
// without a query.
// Returns whether the file was deleted. Throws FormsiftError when the query or the
// deletion fails.
bool deleteDocWhenWordExits(const QString &file, ProcessQuery &processes, Clock &clock);

// The outside components that conversion uses. The word processor's batch converter, where
// it has one, converts the folder first.
struct ConversionPlatform {
    std::shared_ptr<WordProcessor> word;
    std::shared_ptr<ProcessQuery> processes;
    std::shared_ptr<Clock> clock;
};

// A .doc that stays beside its new .docx, and why: it is read-only, or what stands in for
// Word (on Linux this run's LibreOffice converter) did not exit in time. The next run
// converts it again, over any edits made to the .docx meanwhile.
struct KeptDoc {
    QString file;
    QString reason;
};

// What the .doc step did besides converting.
struct LegacyOutcome {
    std::vector<KeptDoc> kept; // in listing order
    QStringList ownerFiles;    // Word's owner files of open .doc files, left alone, in listing order
    // The .doc files that could not be converted, untouched, each with its reason
    // (unconvertibleReason), in listing order.
    std::vector<FailedDocument> failed;
};

// The folder's "*.doc" files in listing order, Word's owner files of open .doc files set
// apart: a "~$" name that holds no Word document by its content (see wordFileKind). Both
// faces convert what this lists. Throws FormsiftError when the folder cannot be read.
DocumentListing listLegacyDocuments(const QString &folder);

// Told how many of all the files are converted, naming one: before a batch with its first file
// and none, then with each file as the batch's .docx of it appears, then with each file
// converted on its own before it is. A file that could not be converted counts as done.
using ConversionProgress = std::function<void(const QString &file, int done, int all)>;

// Converts the listed files many per start of the word processor (BatchConverter.h), ahead
// of the steps for each file, telling of each file converted.
using BatchStep = std::function<std::unique_ptr<ConvertedBatch>(const QStringList &files, const BatchProgress &progress)>;

// The word processor's batch converter with at most `jobs` converters running at once; empty
// when it has none (Word and WPS over COM convert one document per session).
BatchStep batchStep(WordProcessor &word, int jobs);

// What the .doc step does with each file, in this order: converts it (convertDoc), unless
// the batch, where there is one, did; then deletes it once Word has exited
// (deleteDocWhenWordExits), telling whether it did. A face may take them through named steps
// of its own.
struct DocSteps {
    std::function<void(const QString &file)> convert;
    std::function<bool(const QString &file)> deleteWhenWordExits;
    // Empty where the word processor converts one document per session.
    BatchStep convertBatch = {};
};

// Lists the folder's .doc files once (listLegacyDocuments). Where there is a batch step, it
// converts them all first; once its converters have ended, nothing of it runs any more. Then,
// in listing order, each file's .docx from the batch is put in place once it reads back as the
// document (placeConvertedDocx); a file the batch left out, or whose .docx does not read back,
// is converted on its own (convertDoc, which names what is wrong with it). Either way Word is
// then waited for to delete it; the next file is taken only once the previous deletion has
// returned. A .doc kept because Word did not exit names what stood in for Word as processes
// calls it. A file that cannot be converted (UnconvertibleDocument) stays untouched, is
// listed among the failed with its reason, and the work goes on with the next; one that opens
// only with its password (isPasswordProtected) is listed so without being given to Word. Any other
// failure ends the work and is thrown as FormsiftError; files not yet reached stay untouched
// (the batch's .docx of them go with its temporary folders).
LegacyOutcome convertLegacyDocuments(const QString &folder, const DocSteps &steps, const ProcessQuery &processes,
                                     const ConversionProgress &progress = {});

// The same with the steps done by the platform's Word, process query and clock, and the
// word processor's batch converter, where it has one, with at most `jobs` converters at once.
LegacyOutcome convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform,
                                     const ConversionProgress &progress = {}, int jobs = 1);

} // namespace formsift
