#include "platform/libreoffice/LibreOfficeConverter.h"

#include "core/files/CheckedFileWrite.h"
#include "platform/libreoffice/KeptProfile.h"
#include "platform/libreoffice/LibreOfficeBatchConverter.h"
#include "platform/libreoffice/LoneConversion.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/ProcessTable.h"
#include "platform/word/UnconvertibleDocument.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace formsift {

namespace {

// The writer of the .docx, as messages name it.
const QString libreOffice = QStringLiteral("LibreOffice");

// A LibreOffice process that converts for this process: it runs with one of the private
// profiles this process made. The user's own LibreOffice (a spreadsheet opened from the
// results, say) and the converters of any other Formsift on the machine are none, so they
// never hold back the deletion of a .doc this run converted.
bool convertsForThisProcess(const RunningProcess &process)
{
    return libreOfficeProcessNames.contains(process.name)
        && converterProfileOwner(process.arguments) == QCoreApplication::applicationPid();
}

// The files of one call: converted in a batch when they are given, each as it was noted just
// before; then each .docx of the batch handed over, or the file converted on its own.
class LibreOfficeConversions : public DocxConversions {
public:
    LibreOfficeConversions(const LibreOfficeOptions &options, KeptProfile &kept, const QStringList &files, int jobs,
                           ConverterProgress progress)
        : options_(options), kept_(kept), progress_(std::move(progress))
    {
        if (files.isEmpty())
            return;
        for (const QString &file : files)
            noted_.insert(file, fileStatus(file));
        tell(files.first(), 0);
        batch_ = convertInBatch(files, jobs, [this](const QString &file, int count) {
            converted_.insert(file);
            tell(file, count);
        }, options_, kept_);
    }

    WrittenDocx writeDocx(const QString &file, const QString &docx) override
    {
        if (batch_ && !asked_.contains(file)) {
            asked_.insert(file);
            const std::optional<QString> output = batch_->output(file);
            if (output) {
                // The .doc step puts it in place, flushed to the disk, from where it is asked for.
                copyFileChecked(*output, docx, QStringLiteral("无法写入文件"), Durability::Unsynced);
                return {noted_.value(file), std::nullopt, libreOffice, true};
            }
        }
        tell(file, converted_.size() - (converted_.contains(file) ? 1 : 0));
        WrittenDocx written{fileStatus(file), std::nullopt, libreOffice};
        try {
            convertAlone(file, docx, options_, kept_);
        } catch (const UnconvertibleDocument &error) {
            written.failure = error.reason();
        }
        converted_.insert(file);
        return written;
    }

    int converted() const override { return converted_.size(); }

private:
    void tell(const QString &file, int converted) const
    {
        if (progress_)
            progress_(file, converted);
    }

    const LibreOfficeOptions &options_;
    KeptProfile &kept_;
    ConverterProgress progress_;
    QHash<QString, FileStatus> noted_;
    std::unique_ptr<ConvertedBatch> batch_;
    QSet<QString> asked_;
    QSet<QString> converted_;
};

class LibreOfficeConverter : public DocxConverter {
public:
    explicit LibreOfficeConverter(LibreOfficeOptions options)
        : options_(std::move(options)), kept_(options_.profileSeed)
    {
    }

    std::unique_ptr<DocxConversions> convert(const QStringList &files, int jobs,
                                             const ConverterProgress &progress) override
    {
        return std::make_unique<LibreOfficeConversions>(options_, kept_, files, jobs, progress);
    }

    bool stillRuns() override
    {
        const std::vector<RunningProcess> processes = runningProcesses();
        return std::any_of(processes.begin(), processes.end(), convertsForThisProcess);
    }

    QString name() const override { return QStringLiteral("LibreOffice 转换进程"); }

private:
    LibreOfficeOptions options_;
    KeptProfile kept_;
};

} // namespace

std::shared_ptr<DocxConverter> libreOfficeConverter(LibreOfficeOptions options)
{
    return std::make_shared<LibreOfficeConverter>(std::move(options));
}

} // namespace formsift
