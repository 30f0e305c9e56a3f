#include "platform/libreoffice/LibreOfficeBatchConverter.h"

#include "core/files/OwnedTemporaryFolders.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/ConverterProcess.h"
#include "platform/libreoffice/OfficeInput.h"
#include "platform/processes/ProcessGroups.h"
#include "platform/wordfile/WordFileFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>

namespace formsift {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long each pass over the running processes waits on each one for it to end.
constexpr std::chrono::milliseconds passWait{50};

// The files one process converts, all read with one import filter, by their place in the
// batch's list; each lies in the part's folder under that number ("7.doc", "7.htm") and
// its .docx comes beside it ("7.docx").
struct Part {
    QString importFilter;
    std::vector<int> files;
    QStringList inputs;
    QTemporaryDir *folder = nullptr;
};

class OfficeBatch : public ConvertedBatch {
public:
    std::optional<QString> output(const QString &file) const override
    {
        const auto found = outputs.constFind(file);
        return found == outputs.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }

    QTemporaryDir *newFolder()
    {
        folders.push_back(newOwnedFolder(convertedOutputPrefix));
        if (!folders.back()->isValid())
            throw FormsiftError(QDir::tempPath(), QStringLiteral("无法创建临时文件夹: %1").arg(folders.back()->errorString()));
        return folders.back().get();
    }

    std::vector<OwnedFolder> folders;
    QHash<QString, QString> outputs;
};

QString outputOf(const Part &part, int file)
{
    return QDir(part.folder->path()).filePath(QString::number(file) + QStringLiteral(".docx"));
}

// A file LibreOffice converts, by its place in the batch's list, and what it is given.
struct Item {
    int file;
    OfficeInput input;
};

// The files read with one import filter.
struct FilterGroup {
    QString importFilter;
    std::vector<Item> items;
};

// The files LibreOffice converts, grouped by import filter in the order each filter first
// comes; a file that is no Word document, a .docx package, or a single-file web page whose
// page cannot be taken out is left to the one-by-one conversion.
std::vector<FilterGroup> byFilter(const QStringList &files)
{
    std::vector<FilterGroup> groups;
    for (int i = 0; i < files.size(); ++i) {
        const WordFileKind kind = wordFileKind(files[i]);
        if (kind == WordFileKind::None || kind == WordFileKind::WordPackage)
            continue;
        std::optional<OfficeInput> input;
        try {
            input = officeInputOf(files[i], kind);
        } catch (const FormsiftError &) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const FilterGroup &g) { return g.importFilter == input->importFilter; });
        if (group == groups.end())
            group = groups.insert(groups.end(), FilterGroup{input->importFilter, {}});
        group->items.push_back({i, std::move(*input)});
    }
    return groups;
}

// The parts of the batch: each filter's files cut into converterCount runs of files next to
// each other in the list, each run's inputs written into a folder of its own.
std::vector<Part> partsOf(const QStringList &files, int processes, OfficeBatch &batch)
{
    std::vector<Part> parts;
    for (const FilterGroup &group : byFilter(files)) {
        const std::vector<Item> &items = group.items;
        const int count = converterCount(int(items.size()), processes);
        for (int k = 0; k < count; ++k) {
            Part part{group.importFilter, {}, {}, batch.newFolder()};
            const size_t begin = items.size() * k / count;
            const size_t end = items.size() * (k + 1) / count;
            for (size_t at = begin; at < end; ++at) {
                const Item &item = items[at];
                try {
                    part.inputs << placeOfficeInput(files[item.file], item.input, part.folder->path(),
                                                    QString::number(item.file));
                    part.files.push_back(item.file);
                } catch (const FormsiftError &) {
                    // The one-by-one conversion names what is wrong with it.
                }
            }
            if (!part.files.empty())
                parts.push_back(std::move(part));
        }
    }
    return parts;
}

// A process converting one part, and what it has written so far.
struct Running {
    const Part *part;
    std::unique_ptr<ConverterProcess> process;
    std::vector<bool> written; // by the part's files
    SteadyClock::time_point progressed;
};

// The converters of one batch, which note each file's .docx in `converted` once its
// converter has ended.
class Converters {
public:
    Converters(const LibreOfficeOptions &options, const QStringList &files, const BatchProgress &progress,
               OfficeBatch &converted)
        : options_(options), files_(files), progress_(progress), converted_(converted)
    {
    }

    // Runs the parts in turn on at most `processes` converters at once, each converter with
    // a profile of its own, until every part's process has ended.
    void run(const std::vector<Part> &parts, int processes)
    {
        const size_t count = std::min<size_t>(size_t(processes), parts.size());
        std::vector<OwnedFolder> profiles;
        for (size_t k = 0; k < count; ++k)
            profiles.push_back(newProfileFolder());
        std::vector<std::optional<Running>> converters(count);
        size_t next = 0;
        for (;;) {
            for (size_t k = 0; k < count; ++k) {
                while (!converters[k] && next < parts.size())
                    converters[k] = start(parts[next++], profiles[k]->path());
            }
            if (std::none_of(converters.begin(), converters.end(),
                             [](const std::optional<Running> &converter) { return converter.has_value(); }))
                return;
            for (std::optional<Running> &converter : converters) {
                if (converter && watch(*converter))
                    converter.reset();
            }
        }
    }

private:
    // The part's process, or nullopt when it does not start (its files get no output).
    std::optional<Running> start(const Part &part, const QString &profile) const
    {
        auto process = std::make_unique<ConverterProcess>(options_.program, profile, options_.profileSeed,
                                                          part.importFilter, part.folder->path(), part.inputs);
        if (!process->started())
            return std::nullopt;
        return Running{&part, std::move(process), std::vector<bool>(part.files.size()), SteadyClock::now()};
    }

    // One pass over a running process: tells of every .docx it has written since the last
    // pass, and ends it once it has ended by itself or written nothing new for the time
    // limit. Whether it is over.
    bool watch(Running &running)
    {
        const bool ended = running.process->waitForEnd(passWait);
        tellWritten(running);
        if (ended) {
            if (!waitForGroupsEnd({running.process->group()}, converterEndLimit))
                running.process->kill();
        } else if (SteadyClock::now() - running.progressed > options_.timeLimit) {
            running.process->kill();
            tellWritten(running);
        } else {
            return false;
        }
        const Part &part = *running.part;
        for (size_t at = 0; at < part.files.size(); ++at) {
            if (running.written[at])
                converted_.outputs.insert(files_[part.files[at]], outputOf(part, part.files[at]));
        }
        return true;
    }

    void tellWritten(Running &running)
    {
        const Part &part = *running.part;
        for (size_t at = 0; at < part.files.size(); ++at) {
            if (running.written[at] || !QFileInfo::exists(outputOf(part, part.files[at])))
                continue;
            running.written[at] = true;
            running.progressed = SteadyClock::now();
            ++told_;
            if (progress_)
                progress_(files_[part.files[at]], told_);
        }
    }

    const LibreOfficeOptions &options_;
    const QStringList &files_;
    const BatchProgress &progress_;
    OfficeBatch &converted_;
    int told_ = 0;
};

class LibreOfficeBatchConverter : public BatchConverter {
public:
    explicit LibreOfficeBatchConverter(LibreOfficeOptions options) : options_(std::move(options)) {}

    std::unique_ptr<ConvertedBatch> convert(const QStringList &files, int processes,
                                            const BatchProgress &progress) override
    {
        auto converted = std::make_unique<OfficeBatch>();
        // Without the program each file goes to the one-by-one conversion, which says so.
        if (QStandardPaths::findExecutable(options_.program).isEmpty())
            return converted;
        const int count = std::max(1, processes);
        const std::vector<Part> parts = partsOf(files, count, *converted);
        Converters(options_, files, progress, *converted).run(parts, count);
        return converted;
    }

private:
    LibreOfficeOptions options_;
};

} // namespace

int converterCount(int files, int processes)
{
    return std::clamp(files / filesPerConverter, 1, std::max(1, processes));
}

std::unique_ptr<BatchConverter> libreOfficeBatchConverter(LibreOfficeOptions options)
{
    return std::make_unique<LibreOfficeBatchConverter>(std::move(options));
}

} // namespace formsift
