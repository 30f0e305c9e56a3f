#include "platform/libreoffice/LibreOfficeBatchConverter.h"

#include "core/files/OwnedTemporaryFolders.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/ConverterProcess.h"
#include "platform/libreoffice/OfficeInput.h"
#include "platform/libreoffice/TemporaryFolderRoom.h"
#include "platform/processes/ProcessGroups.h"
#include "platform/word/UnconvertibleDocument.h"
#include "platform/wordfile/WordFileFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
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
        return folders.back().get();
    }

    std::vector<OwnedFolder> folders;
    QHash<QString, QString> outputs;
};

QString outputOf(const Part &part, int file)
{
    return QDir(part.folder->path()).filePath(QString::number(file) + QStringLiteral(".docx"));
}

// Whether the converter has written a .docx of the file: an empty one is what LibreOffice
// leaves where it found no room.
bool gaveOutput(const Part &part, int file)
{
    return QFileInfo(outputOf(part, file)).size() > 0;
}

// Removes what a converter left in the part's folder, its inputs excepted.
void clearOutputs(const Part &part)
{
    const QDir folder(part.folder->path());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!part.inputs.contains(folder.filePath(name)))
            QFile::remove(folder.filePath(name));
    }
}

// The room the part's folder must have left for the files that gave nothing to be blamed on
// them (roomFor the largest input).
qint64 roomForPart(const Part &part)
{
    qint64 largest = 0;
    for (const QString &input : part.inputs)
        largest = std::max(largest, QFileInfo(input).size());
    return roomFor(largest);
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
// page cannot be taken out is left to the conversion on its own.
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
                } catch (const UnconvertibleDocument &) {
                    // The conversion on its own names what is wrong with it.
                }
            }
            if (!part.files.empty())
                parts.push_back(std::move(part));
        }
    }
    return parts;
}

// A part to convert, on a profile that begins from the kept one, or on an empty one as the
// run's one try after the kept profile's converter converted nothing (KeptProfile.h).
struct Task {
    const Part *part;
    bool onEmptyProfile = false;
};

// A process converting one part on a profile of its own, and what it has written so far.
struct Running {
    Task task;
    OwnedFolder profile;
    std::unique_ptr<ConverterProcess> process;
    std::vector<bool> written; // by the part's files
    SteadyClock::time_point progressed;
};

// The converters of one batch, which note each file's .docx in `converted` once its
// converter has ended.
class Converters {
public:
    Converters(const LibreOfficeOptions &options, KeptProfile &kept, const QStringList &files,
               const ConverterProgress &progress, OfficeBatch &converted)
        : options_(options), kept_(kept), files_(files), progress_(progress), converted_(converted)
    {
    }

    // Runs the parts in turn on at most `processes` converters at once, each on a new profile,
    // until every part's process has ended; a part tried again on an empty profile comes
    // next. Throws FormsiftError naming the temporary folder when a converter that gave
    // nothing for some file leaves a folder that no longer takes a file of ours
    // (checkTemporaryFolderTakes): that is no document's fault, and ends the batch.
    void run(const std::vector<Part> &parts, int processes)
    {
        std::deque<Task> tasks;
        for (const Part &part : parts)
            tasks.push_back({&part});
        std::vector<std::optional<Running>> converters(std::min<size_t>(size_t(processes), parts.size()));
        for (;;) {
            for (std::optional<Running> &converter : converters) {
                while (!converter && !tasks.empty()) {
                    converter = start(tasks.front());
                    tasks.pop_front();
                }
            }
            if (std::none_of(converters.begin(), converters.end(),
                             [](const std::optional<Running> &converter) { return converter.has_value(); }))
                return;
            for (std::optional<Running> &converter : converters) {
                if (!converter || !watch(*converter))
                    continue;
                if (const std::optional<Task> again = afterEnd(*converter))
                    tasks.push_front(*again);
                converter.reset();
            }
        }
    }

private:
    // The task's process, or nullopt when it does not start (its files get no output).
    std::optional<Running> start(const Task &task) const
    {
        const Part &part = *task.part;
        OwnedFolder profile = newOwnedFolder(officeProfilePrefix);
        auto process = std::make_unique<ConverterProcess>(options_.program, profile->path(),
                                                          task.onEmptyProfile ? QString() : kept_.seed(),
                                                          part.importFilter, part.folder->path(), part.inputs);
        if (!process->started())
            return std::nullopt;
        return Running{task, std::move(profile), std::move(process), std::vector<bool>(part.files.size()),
                       SteadyClock::now()};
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
        const Part &part = *running.task.part;
        for (size_t at = 0; at < part.files.size(); ++at) {
            if (running.written[at])
                converted_.outputs.insert(files_[part.files[at]], outputOf(part, part.files[at]));
        }
        return true;
    }

    // What an ended converter tells: a folder that takes no more files ends the batch; a
    // converter that converted nothing on the kept profile gives its part to the run's one
    // try on an empty profile, which, where it converts, replaces the kept profile.
    std::optional<Task> afterEnd(const Running &running)
    {
        const Part &part = *running.task.part;
        const bool all = std::all_of(running.written.begin(), running.written.end(), [](bool w) { return w; });
        const bool any = std::any_of(running.written.begin(), running.written.end(), [](bool w) { return w; });
        if (!all)
            checkTemporaryFolderTakes(part.folder->path(), roomForPart(part));
        if (running.task.onEmptyProfile) {
            if (any)
                kept_.replaceBy(running.process->endedNormally() ? running.profile->path() : QString());
            return std::nullopt;
        }
        if (!running.process->seeded())
            return std::nullopt;
        if (any) {
            kept_.worked();
            return std::nullopt;
        }
        if (!kept_.takeTry())
            return std::nullopt;
        clearOutputs(part);
        return Task{&part, true};
    }

    void tellWritten(Running &running)
    {
        const Part &part = *running.task.part;
        for (size_t at = 0; at < part.files.size(); ++at) {
            if (running.written[at] || !gaveOutput(part, part.files[at]))
                continue;
            running.written[at] = true;
            running.progressed = SteadyClock::now();
            ++told_;
            if (progress_)
                progress_(files_[part.files[at]], told_);
        }
    }

    const LibreOfficeOptions &options_;
    KeptProfile &kept_;
    const QStringList &files_;
    const ConverterProgress &progress_;
    OfficeBatch &converted_;
    int told_ = 0;
};

} // namespace

int converterCount(int files, int processes)
{
    return std::clamp(files / filesPerConverter, 1, std::max(1, processes));
}

std::unique_ptr<ConvertedBatch> convertInBatch(const QStringList &files, int processes, const ConverterProgress &progress,
                                               const LibreOfficeOptions &options, KeptProfile &kept)
{
    auto converted = std::make_unique<OfficeBatch>();
    // Without the program each file goes to the conversion on its own, which says so.
    if (QStandardPaths::findExecutable(options.program).isEmpty())
        return converted;
    kept.beginRun();
    const int count = std::max(1, processes);
    const std::vector<Part> parts = partsOf(files, count, *converted);
    Converters(options, kept, files, progress, *converted).run(parts, count);
    return converted;
}

} // namespace formsift
