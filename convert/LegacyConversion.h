// The .doc step: a folder's legacy .doc files converted to .docx by the platform's converter
// (DocxConverter.h), each .docx checked by the converter to read back as its document and put
// in place only over a .docx of the same tables (ExistingDocx.h), before its .doc is deleted
// once the converter has ended, if it is still the file that was converted. It may use the
// platform's converter and file-format sniffer, document/ and core/. Its entry point is
// convertLegacyDocuments below, which the run layer runs for both faces.

#pragma once

#include "convert/Clock.h"
#include "core/files/FileStatus.h"
#include "core/names/WordOwnerFiles.h"
#include "core/runs/FailedDocument.h"
#include "platform/word/DocxConverter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace formsift {

// What the wait for the converter did with a converted .doc.
enum class DocRemoval {
    Deleted,
    Kept,    // read-only, or the converter did not end in time
    Changed, // no longer the file that was converted: not deleted
};

// Deletes file once no converter of the run runs any more, if it is still the file that was
// converted: what `converted` found there when the converter read it (unchangedSince), checked
// before the first question and again just before the deletion. Each pass notes the time and
// asks the converter whether it still runs (DocxConverter::stillRuns); when not the file is
// deleted, otherwise the pass sleeps 3 seconds and, unless the time it noted lies more than 20
// seconds after the start, the next pass begins. A converter that never ends thus costs about
// eight questions and 24 seconds, and the file stays.
// A read-only file is never deleted, as the Windows file system refuses it: Kept at once,
// without a question.
// Throws FormsiftError when the question or the deletion fails.
DocRemoval deleteDocWhenConverterEnds(const QString &file, const FileStatus &converted, DocxConverter &converter,
                                      Clock &clock);

// The outside components that conversion uses.
struct ConversionPlatform {
    std::shared_ptr<DocxConverter> converter;
    std::shared_ptr<Clock> clock;
};

// A .doc that stays, and why: beside its new .docx because it is read-only, or because the
// converter (Word; on Linux this run's LibreOffice converter) did not end in time, and the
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

// Told how many of all the files are converted, naming one: as the converter tells of them
// (ConverterProgress), and before each file the step itself deals with (one named like the
// template, one that opens only with its password, a .docx renamed .doc written as it is, again
// for one written once more). A file that could not be converted, or is not converted, counts
// as done.
using ConversionProgress = std::function<void(const QString &file, int done, int all)>;

// What the .doc step does with the files, through the converter: converts them
// (DocxConverter::convert; the step then asks for each one's .docx), and deletes each once the
// converter has ended if it is still the file converted (deleteDocWhenConverterEnds), telling
// what it did. A face may take them through named steps of its own.
struct DocSteps {
    std::function<std::unique_ptr<DocxConversions>(const QStringList &files, const ConverterProgress &progress)> convert;
    std::function<DocRemoval(const QString &file, const FileStatus &converted)> deleteWhenConverterEnds;
};

// Lists the folder's .doc files once (listLegacyDocuments). A file whose .docx (file + "x")
// would be the template `model` (samePath: a link, a hard link, another letter case on Windows
// alike) is not converted and is kept with "与模板同名，未转换"; a run without a template gives
// none. A file that opens only with its password (isPasswordProtected) is failed so without
// being given to the converter. The others are given to the converter in one call, in listing
// order, which converts them as far as it converts many at once. Then, in listing order, each
// one's .docx is asked for, into a part file beside its .docx, a .docx renamed .doc written as
// it is without the converter (writeWordPackageAsDocx). The .docx goes in place at file + "x"
// unless a .docx stands there that this run did not make and whose tables do not read the same
// (readsAsSameTables): the file is then failed with differentDocxReason, both left as they were.
// Then the converter is waited for to delete the file (deleteDocWhenConverterEnds); the next
// file's .docx is asked for only once the previous deletion has returned. A file that changed
// since the converter read it is converted once more and its new .docx put in place; should it
// change again, it is kept, the .docx made from its older content removed (where this run made
// it), and it is failed with "转换期间被修改，未删除". A .doc kept because the converter did not
// end names it as the converter calls itself (`converterName`, DocxConverter::name). A file that
// cannot be converted stays untouched, is listed among the failed with its reason
// (unconvertibleReason), and the work goes on with the next. Any other failure ends the work
// and is thrown as FormsiftError; files not yet reached stay untouched (what the converter
// converted of them goes with its temporary folders).
LegacyOutcome convertLegacyDocuments(const QString &folder, const DocSteps &steps, const QString &converterName,
                                     const ConversionProgress &progress = {}, const QString &model = {});

// The steps done by the platform's converter, with at most `jobs` converters at once, the wait
// timed by its clock: the .doc step as both faces run it.
DocSteps converterSteps(const ConversionPlatform &platform, int jobs);

// The same with converterSteps(platform, jobs), a kept .doc naming the converter as it names
// itself.
LegacyOutcome convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform,
                                     const ConversionProgress &progress = {}, int jobs = 1,
                                     const QString &model = {});

} // namespace formsift
