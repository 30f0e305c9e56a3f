#include "convert/LegacyConversion.h"

#include "convert/ConvertedDocx.h"
#include "convert/UnconvertibleReason.h"
#include "convert/WordPackageDocx.h"
#include "platform/wordfile/WordFileFormat.h"

#include "core/files/FileStatus.h"
#include "core/FormsiftError.h"
#include "core/names/FolderListing.h"

#include <QFile>
#include <QSet>
#include <optional>

namespace formsift {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds passSleep = 3s;
constexpr std::chrono::seconds waitLimit = 20s;

// The Windows file system refuses to delete a file with the read-only attribute; its
// stand-in here is a file its owner may not write.
bool isReadOnly(const QString &file)
{
    const FileStatus status = fileStatus(file);
    return status.kind != FileStatus::Kind::Missing && !status.writable;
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

// Converts the file by the face's step; why it cannot be converted, when it cannot.
std::optional<QString> convertOnItsOwn(const DocSteps &steps, const QString &file)
{
    try {
        steps.convert(file);
        return std::nullopt;
    } catch (const UnconvertibleDocument &error) {
        return unconvertibleReason(file, error.reason());
    }
}

} // namespace

void convertDoc(const QString &file, WordProcessor &word)
{
    const QString docx = file + QLatin1Char('x');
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

bool deleteDocWhenWordExits(const QString &file, ProcessQuery &processes, Clock &clock)
{
    if (isReadOnly(file))
        return false;
    const Clock::TimePoint start = clock.now();
    for (;;) {
        const Clock::TimePoint pass = clock.now();
        if (processes.bind(processServiceMoniker)->execQuery(wordProcessesQuery).isEmpty()) {
            if (!QFile::remove(file))
                throw FormsiftError(file, QStringLiteral("无法删除文件"));
            return true;
        }
        clock.sleep(passSleep);
        if (pass - start > waitLimit)
            return false;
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
                                     const ConversionProgress &progress)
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
    // A document that opens only with its password is not given to the word processor: it
    // would fail on it, LibreOffice only after seconds.
    QSet<QString> locked;
    QStringList unlocked;
    for (const QString &file : files) {
        if (isPasswordProtected(file))
            locked.insert(file);
        else
            unlocked << file;
    }
    std::unique_ptr<ConvertedBatch> batch;
    if (steps.convertBatch && !unlocked.isEmpty()) {
        tell(unlocked.first());
        batch = steps.convertBatch(unlocked, [&](const QString &file, int count) {
            converted = count;
            tell(file);
        });
    }
    for (const QString &file : files) {
        if (locked.contains(file)) {
            tell(file);
            ++converted;
            outcome.failed.push_back({file, unconvertibleReason(file, QString())});
            continue;
        }
        const std::optional<QString> output = batch ? batch->output(file) : std::nullopt;
        if (!output || !placeConvertedDocx(*output, file + QLatin1Char('x'))) {
            // A .docx of the batch that is not the document was counted as converted.
            if (output)
                --converted;
            tell(file);
            const std::optional<QString> failure = convertOnItsOwn(steps, file);
            ++converted;
            if (failure) {
                outcome.failed.push_back({file, *failure});
                continue;
            }
        }
        if (steps.deleteWhenWordExits(file))
            continue;
        outcome.kept.push_back({file, isReadOnly(file) ? QStringLiteral("只读文件，已转换但未删除")
                                                       : notExitedReason(processes.wordName())});
    }
    return outcome;
}

LegacyOutcome convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform,
                                     const ConversionProgress &progress, int jobs)
{
    const DocSteps steps{[&](const QString &file) { convertDoc(file, *platform.word); },
                         [&](const QString &file) {
                             return deleteDocWhenWordExits(file, *platform.processes, *platform.clock);
                         },
                         batchStep(*platform.word, jobs)};
    return convertLegacyDocuments(folder, steps, *platform.processes, progress);
}

} // namespace formsift
