// The .doc step: a folder's legacy .doc files converted to .docx through the word
// processor, each checked to read back as its document (ConvertedDocx.h) before its .doc
// is deleted once Word has exited. It may use the platform's word processor, process query
// and file-format sniffer, document/ and core/. Its entry point is convertLegacyDocuments
// below, which both faces run.

#pragma once

#include "convert/Clock.h"
#include "core/names/WordOwnerFiles.h"
#include "platform/processes/ProcessQuery.h"
#include "platform/word/WordProcessor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace formsift {

// Converts one .doc file through Word: creates "Word.Application", opens file, saves it
// as file + "x" in format 12 (so "A.DOC" gives "A.DOCx"), closes it and quits Word. Then
// checks what was written, whichever word processor wrote it (checkConvertedDocx): a .docx
// that is not the document is removed and the .doc stays.
// Throws FormsiftError when Word fails, nothing being closed or quit after a failure of
// Word, and when the check refuses the .docx, naming file.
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

// The outside components that conversion uses.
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
};

// The folder's "*.doc" files in listing order, Word's owner files of open .doc files set
// apart: a "~$" name that holds no Word document by its content (see wordFileKind). Both
// faces convert what this lists. Throws FormsiftError when the folder cannot be read.
DocumentListing listLegacyDocuments(const QString &folder);

// Told of each .doc before it is converted, with the number of files done and of all.
using ConversionProgress = std::function<void(const QString &file, int done, int all)>;

// What the .doc step does with each file, in this order: converts it (convertDoc), then
// deletes it once Word has exited (deleteDocWhenWordExits), telling whether it did. A face
// may take both through named steps of its own.
struct DocSteps {
    std::function<void(const QString &file)> convert;
    std::function<bool(const QString &file)> deleteWhenWordExits;
};

// Lists the folder's .doc files once (listLegacyDocuments) and, in listing order, converts
// each and waits for Word to delete it; the next file is converted only once the previous
// deletion has returned. A .doc kept because Word did not exit names what stood in for Word
// as processes calls it. The first failure ends the work and is thrown as FormsiftError;
// files not yet reached stay untouched.
LegacyOutcome convertLegacyDocuments(const QString &folder, const DocSteps &steps, const ProcessQuery &processes,
                                     const ConversionProgress &progress = {});

// The same with the steps done by the platform's Word, process query and clock.
LegacyOutcome convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform,
                                     const ConversionProgress &progress = {});

} // namespace formsift
