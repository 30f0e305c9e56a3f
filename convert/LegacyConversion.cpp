#include "convert/LegacyConversion.h"

#include "convert/ConvertedDocx.h"
#include "convert/DocReplacement.h"
#include "convert/UnconvertibleReason.h"
#include "convert/WordPackageDocx.h"
#include "platform/wordfile/WordFileFormat.h"

#include "core/files/FileStatus.h"
#include "core/FormsiftError.h"
#include "core/names/FolderListing.h"
#include "core/names/SamePath.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <optional>

namespace formsift {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds passSleep = 3s;
constexpr std::chrono::seconds waitLimit = 20s;

// The Windows file system refuses to delete a file with the read-only attribute; its
// stand-in here is a file its owner may not write.
bool isReadOnly(const FileStatus &status)
{
    return status.kind != FileStatus::Kind::Missing && !status.writable;
}

bool isReadOnly(const QString &file)
{
    return isReadOnly(fileStatus(file));
}

// "Word 在 20 秒内…", "LibreOffice 转换进程在 20 秒内…": a space only after a Latin name.
QString notExitedReason(const QString &name)
{
    const QString gap = !name.isEmpty() && name.back().unicode() < 0x80 ? QStringLiteral(" ") : QString();
    return name + gap + QStringLiteral("在 %1 秒内没有退出，已转换但未删除").arg(waitLimit.count());
}

// Word left running after a document it could not convert would hold back the deletion of
// every later .doc. The document's failure is what the user is told; a Word that no longer
// answers (ended at its time limit) has nothing left to quit.
void quitAfterFailure(WordApplication &application)
{
    try {
        application.quit();
    } catch (const FormsiftError &) {
    }
}

} // namespace

void convertDoc(const QString &file, const QString &docx, WordProcessor &word)
{
    if (wordFileKind(file) == WordFileKind::WordPackage) {
        writeWordPackageAsDocx(file, docx);
        return;
    }
    const std::unique_ptr<WordApplication> application = word.create(wordProgId);
    try {
        const std::unique_ptr<WordDocument> document = application->open(file);
        document->saveAs(docx, wordXmlDocumentFormat);
        document->close();
    } catch (const UnconvertibleDocument &) {
        quitAfterFailure(*application);
        throw;
    }
    application->quit();
    checkConvertedDocx(file, docx, application->name());
}

DocRemoval deleteDocWhenWordExits(const QString &file, const FileStatus &converted, ProcessQuery &processes,
                                  Clock &clock)
{
    const FileStatus status = fileStatus(file);
    if (!unchangedSince(converted, status))
        return DocRemoval::Changed;
    if (isReadOnly(status))
        return DocRemoval::Kept;
    const Clock::TimePoint start = clock.now();
    for (;;) {
        const Clock::TimePoint pass = clock.now();
        if (processes.bind(processServiceMoniker)->execQuery(wordProcessesQuery).isEmpty()) {
            if (!unchangedSince(converted, fileStatus(file)))
                return DocRemoval::Changed;
            if (!QFile::remove(file))
                throw FormsiftError(file, QStringLiteral("无法删除文件"));
            return DocRemoval::Deleted;
        }
        clock.sleep(passSleep);
        if (pass - start > waitLimit)
            return DocRemoval::Kept;
    }
}

DocumentListing listLegacyDocuments(const QString &folder)
{
    return setOwnerFilesApart(listFolder(folder, QStringLiteral("*.doc")), isWordDocumentFile);
}

BatchStep batchStep(WordProcessor &word, int jobs)
{
    BatchConverter *const batch = word.batchConverter();
    if (!batch)
        return {};
    return [batch, jobs](const QStringList &files, const BatchProgress &progress) {
        return batch->convert(files, jobs, progress);
    };
}

LegacyOutcome convertLegacyDocuments(const QString &folder, const DocSteps &steps, const ProcessQuery &processes,
                                     const ConversionProgress &progress, const QString &model)
{
    const DocumentListing listing = listLegacyDocuments(folder);
    const QStringList &files = listing.documents;
    LegacyOutcome outcome;
    outcome.ownerFiles = listing.ownerFiles;
    int converted = 0;
    const auto tell = [&](const QString &file) {
        if (progress)
            progress(file, converted, files.size());
    };
    // A .doc converted onto the template would destroy it. A document that opens only with its
    // password is not given to the word processor: it would fail on it, LibreOffice only after
    // seconds.
    QSet<QString> templateNamed;
    QSet<QString> locked;
    QStringList toConvert;
    for (const QString &file : files) {
        if (!model.isEmpty() && samePath(file + QLatin1Char('x'), model))
            templateNamed.insert(file);
        else if (isPasswordProtected(file))
            locked.insert(file);
        else
            toConvert << file;
    }
    // What the batch converts, as it was before the batch copied it.
    QHash<QString, FileStatus> noted;
    std::unique_ptr<ConvertedBatch> batch;
    if (steps.convertBatch && !toConvert.isEmpty()) {
        for (const QString &file : toConvert)
            noted.insert(file, fileStatus(file));
        tell(toConvert.first());
        batch = steps.convertBatch(toConvert, [&](const QString &file, int count) {
            converted = count;
            tell(file);
        });
    }
    // A file the batch counted as converted is counted again when it is converted on its own.
    const auto convertOnItsOwn = [&](DocReplacement &doc, const QString &file, bool counted) {
        if (counted)
            --converted;
        tell(file);
        const std::optional<QString> failure = doc.convertOnItsOwn();
        ++converted;
        return failure;
    };
    for (const QString &file : files) {
        if (templateNamed.contains(file)) {
            tell(file);
            ++converted;
            outcome.kept.push_back({file, QStringLiteral("与模板同名，未转换")});
            continue;
        }
        if (locked.contains(file)) {
            tell(file);
            ++converted;
            outcome.failed.push_back({file, unconvertibleReason(file, QString())});
            continue;
        }
        DocReplacement doc(file, steps);
        const std::optional<QString> output = batch ? batch->output(file) : std::nullopt;
        std::optional<QString> failure = output && !convertedDocxFault(*output)
            ? doc.place(*output, noted.value(file))
            : convertOnItsOwn(doc, file, output.has_value());
        // What the wait for Word did, once the .docx is in place.
        std::optional<DocRemoval> removal = failure ? std::nullopt : std::optional<DocRemoval>(doc.remove());
        // Once more on its own, for the content it holds now; no third time.
        if (removal == DocRemoval::Changed) {
            failure = convertOnItsOwn(doc, file, true);
            removal = failure ? std::nullopt : std::optional<DocRemoval>(doc.remove());
            if (removal == DocRemoval::Changed)
                failure = QStringLiteral("转换期间被修改，未删除");
            if (failure)
                doc.dropOwnDocx();
        }
        if (failure)
            outcome.failed.push_back({file, *failure});
        else if (removal == DocRemoval::Kept)
            outcome.kept.push_back({file, isReadOnly(file) ? QStringLiteral("只读文件，已转换但未删除")
                                                           : notExitedReason(processes.wordName())});
    }
    return outcome;
}

LegacyOutcome convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform,
                                     const ConversionProgress &progress, int jobs, const QString &model)
{
    const DocSteps steps{[&](const QString &file, const QString &docx) { convertDoc(file, docx, *platform.word); },
                         [&](const QString &file, const FileStatus &converted) {
                             return deleteDocWhenWordExits(file, converted, *platform.processes, *platform.clock);
                         },
                         batchStep(*platform.word, jobs)};
    return convertLegacyDocuments(folder, steps, *platform.processes, progress, model);
}

} // namespace formsift
