// The .doc step: a folder's legacy .doc files converted to .docx through the word
// processor, many per start where it can (a batch) and otherwise one by one, each checked to
// read back as its document (ConvertedDocx.h) and put in place only over a .docx of the same
// tables (ExistingDocx.h), before its .doc is deleted once Word has exited, if it is still the
// file that was converted. It may use the platform's word processor, process query and
// file-format sniffer, document/ and core/. Its entry point is convertLegacyDocuments below,
// which both faces run.

#pragma once

#include "convert/Clock.h"
#include "core/files/FileStatus.h"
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

// Converts one .doc file through Word into the .docx at docx, which the .doc step chooses (a
// part file beside the .doc's own .docx, so that nothing standing there is written over):
// creates "Word.Application", opens file, saves it as docx in format 12, closes it and quits
// Word; a .docx renamed .doc is written as it is without Word (writeWordPackageAsDocx). Then
// checks what was written, whichever word processor wrote it (checkConvertedDocx): a .docx
// that is not the document is removed and the .doc stays.
// Throws UnconvertibleDocument, naming file, when Word cannot convert the document or the
// check refuses the .docx; Word is then asked to quit, as far as it still answers. Throws
// FormsiftError when Word fails otherwise, nothing being closed or quit after it.
void convertDoc(const QString &file, const QString &docx, WordProcessor &word);

// What the wait for Word did with a converted .doc.
enum class DocRemoval {
    Deleted,
    Kept,    // read-only, or Word did not exit in time
    Changed, // no longer the file that was converted: not deleted
};

// Deletes file once no Word process runs any more, if it is still the file that was converted:
// what `converted` found there before the file was handed to the word processor
// (unchangedSince), checked before the first query and again just before the deletion. Each
// pass notes the time, binds "winmgmts:" and asks for the running "WINWORD.EXE" processes;
// with none the file is deleted, otherwise the pass sleeps 3 seconds and, unless the time it
// noted lies more than 20 seconds after the start, the next pass begins. Word that never exits
// thus costs about eight queries and 24 seconds, and the file stays.
// A read-only file is never deleted, as the Windows file system refuses it: Kept at once,
// without a query.
// Throws FormsiftError when the query or the deletion fails.
DocRemoval deleteDocWhenWordExits(const QString &file, const FileStatus &converted, ProcessQuery &processes,
                                  Clock &clock);

// The outside components that conversion uses. The word processor's batch converter, where
// it has one, converts the folder first.
struct ConversionPlatform {
    std::shared_ptr<WordProcessor> word;
    std::shared_ptr<ProcessQuery> processes;
    std::shared_ptr<Clock> clock;
};

// A .doc that stays, and why: beside its new .docx because it is read-only, or because what
// stands in for Word (on Linux this run's LibreOffice converter) did not exit in time, and the
// next run converts it again; or unconverted because its .docx would be the template.
struct KeptDoc {
    QString file;
    QString reason;
};

// What the .doc step did besides converting.
struct LegacyOutcome {
    std::vector<KeptDoc> kept; // in listing order
    QStringList ownerFiles;    // Word's owner files of open .doc files, left alone, in listing order
    // The .doc files that could not be converted or replaced by their .docx, untouched, each
    // with its reason, in listing order: unconvertibleReason, differentDocxReason, or
    // "转换期间被修改，未删除".
    std::vector<FailedDocument> failed;
};

// The folder's "*.doc" files in listing order, Word's owner files of open .doc files set
// apart: a "~$" name that holds no Word document by its content (see wordFileKind). Both
// faces convert what this lists. Throws FormsiftError when the folder cannot be read.
DocumentListing listLegacyDocuments(const QString &folder);

// Told how many of all the files are converted, naming one: before a batch with its first file
// and none, then with each file as the batch's .docx of it appears, then with each file
// converted on its own before it is (again, for one converted once more). A file that could
// not be converted, or is not converted, counts as done.
using ConversionProgress = std::function<void(const QString &file, int done, int all)>;

// Converts the listed files many per start of the word processor (BatchConverter.h), ahead
// of the steps for each file, telling of each file converted.
using BatchStep = std::function<std::unique_ptr<ConvertedBatch>(const QStringList &files, const BatchProgress &progress)>;

// The word processor's batch converter with at most `jobs` converters running at once; empty
// when it has none (Word and WPS over COM convert one document per session).
BatchStep batchStep(WordProcessor &word, int jobs);

// What the .doc step does with each file, in this order: converts it into the .docx given
// (convertDoc), unless the batch, where there is one, did; then deletes it once Word has exited
// if it is still the file converted (deleteDocWhenWordExits), telling what it did. A face may
// take them through named steps of its own.
struct DocSteps {
    std::function<void(const QString &file, const QString &docx)> convert;
    std::function<DocRemoval(const QString &file, const FileStatus &converted)> deleteWhenWordExits;
    // Empty where the word processor converts one document per session.
    BatchStep convertBatch = {};
};

// Lists the folder's .doc files once (listLegacyDocuments). A file whose .docx (file + "x")
// would be the template `model` (samePath: a link, a hard link, another letter case on Windows
// alike) is not converted and is kept with "与模板同名，未转换"; a run without a template gives
// none. Each other file's size, modification time and identity are noted before it is handed
// to the word processor. Where there is a batch step, it converts them all first; once its
// converters have ended, nothing of it runs any more. Then, in listing order, each file's .docx
// from the batch is taken once it reads back as the document (convertedDocxFault); a file the
// batch left out, or whose .docx does not read back, is converted on its own (convertDoc, into a
// part file beside its .docx, which names what is wrong with it). The .docx goes in place at
// file + "x" unless a .docx stands there that this run did not make and whose tables do not read
// the same (readsAsSameTables): the file is then failed with differentDocxReason, both left as
// they were. Then Word is waited for to delete the file (deleteDocWhenWordExits); the next file
// is taken only once the previous deletion has returned. A file that changed meanwhile is
// converted on its own once more and its new .docx put in place; should it change again, it is
// kept, the .docx made from its older content removed (where this run made it), and it is
// failed with "转换期间被修改，未删除". A .doc kept because Word did not exit names what stood
// in for Word as processes calls it. A file that cannot be converted (UnconvertibleDocument)
// stays untouched, is listed among the failed with its reason, and the work goes on with the
// next; one that opens only with its password (isPasswordProtected) is listed so without being
// given to Word. Any other failure ends the work and is thrown as FormsiftError; files not yet
// reached stay untouched (the batch's .docx of them go with its temporary folders).
LegacyOutcome convertLegacyDocuments(const QString &folder, const DocSteps &steps, const ProcessQuery &processes,
                                     const ConversionProgress &progress = {}, const QString &model = {});

// The same with the steps done by the platform's Word, process query and clock, and the
// word processor's batch converter, where it has one, with at most `jobs` converters at once.
LegacyOutcome convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform,
                                     const ConversionProgress &progress = {}, int jobs = 1,
                                     const QString &model = {});

} // namespace formsift
