#include "convert/LegacyConversion.h"

#include "convert/DocReplacement.h"
#include "convert/UnconvertibleReason.h"
#include "convert/WordPackageDocx.h"
#include "platform/wordfile/WordFileFormat.h"

#include "core/files/FileStatus.h"
#include "core/FormsiftError.h"
#include "core/names/FolderListing.h"
#include "core/names/SamePath.h"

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

} // namespace

DocRemoval deleteDocWhenConverterEnds(const QString &file, const FileStatus &converted, DocxConverter &converter,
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
        if (!converter.stillRuns()) {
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

LegacyOutcome convertLegacyDocuments(const QString &folder, const DocSteps &steps, const QString &converterName,
                                     const ConversionProgress &progress, const QString &model)
{
    const DocumentListing listing = listLegacyDocuments(folder);
    const QStringList &files = listing.documents;
    LegacyOutcome outcome;
    outcome.ownerFiles = listing.ownerFiles;
    // A .doc converted onto the template would destroy it. A document that opens only with its
    // password is not given to the converter: it would fail on it, LibreOffice only after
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
    // The files done are those the converter counts and those the step deals with itself.
    std::unique_ptr<DocxConversions> conversions;
    int ownDone = 0;
    const auto tell = [&](const QString &file, int converted) {
        if (progress)
            progress(file, ownDone + converted, files.size());
    };
    const auto converterDone = [&] { return conversions ? conversions->converted() : 0; };
    if (!toConvert.isEmpty())
        conversions = steps.convert(toConvert, tell);
    // A .docx renamed .doc is written as it is; one written once is counted once.
    QSet<QString> packagesWritten;
    const auto writeOf = [&](const QString &file) -> DocxWrite {
        return [&, file](const QString &docx) -> WrittenDocx {
            if (wordFileKind(file) != WordFileKind::WordPackage)
                return conversions->writeDocx(file, docx);
            const bool again = packagesWritten.contains(file);
            tell(file, converterDone() - (again ? 1 : 0));
            const WrittenDocx written{fileStatus(file), writeWordPackageAsDocx(file, docx)};
            if (!again) {
                packagesWritten.insert(file);
                ++ownDone;
            }
            return written;
        };
    };
    for (const QString &file : files) {
        if (templateNamed.contains(file)) {
            tell(file, converterDone());
            ++ownDone;
            outcome.kept.push_back({file, QStringLiteral("与模板同名，未转换")});
            continue;
        }
        if (locked.contains(file)) {
            tell(file, converterDone());
            ++ownDone;
            outcome.failed.push_back({file, unconvertibleReason(file, QString())});
            continue;
        }
        DocReplacement doc(file, steps);
        const DocxWrite write = writeOf(file);
        std::optional<QString> failure = doc.convert(write);
        // What the wait for the converter did, once the .docx is in place.
        std::optional<DocRemoval> removal = failure ? std::nullopt : std::optional<DocRemoval>(doc.remove());
        // Once more, for the content it holds now; no third time.
        if (removal == DocRemoval::Changed) {
            failure = doc.convert(write);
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
                                                           : notExitedReason(converterName)});
    }
    return outcome;
}

DocSteps converterSteps(const ConversionPlatform &platform, int jobs)
{
    return {[converter = platform.converter, jobs](const QStringList &files, const ConverterProgress &progress) {
                return converter->convert(files, jobs, progress);
            },
            [converter = platform.converter, clock = platform.clock](const QString &file,
                                                                     const FileStatus &converted) {
                return deleteDocWhenConverterEnds(file, converted, *converter, *clock);
            }};
}

LegacyOutcome convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform,
                                     const ConversionProgress &progress, int jobs, const QString &model)
{
    return convertLegacyDocuments(folder, converterSteps(platform, jobs), platform.converter->name(), progress,
                                  model);
}

} // namespace formsift
