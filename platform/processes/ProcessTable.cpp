/*
 * Builds the list of live processes from the text files under /proc. Each numeric folder there is
 * read in three steps: "stat" decides whether the process counts and gives its group and name,
 * "cmdline" its arguments, "status" its users. These are separate reads, so a process may end
 * between them; it is then still listed, with no arguments or with users of -1. Only an unreadable
 * /proc itself throws.
 */
#include "platform/processes/ProcessTable.h"

#include "core/FormsiftError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace formsift {

namespace {

const QString procFolder = QStringLiteral("/proc");
// The kernel keeps the first 15 bytes of a program name.
constexpr int keptNameBytes = 15;

QByteArray readSmallFile(const QString &path)
{
    // A file that cannot be opened reads as empty, which the callers take as nothing known.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// "/proc/ID/cmdline" holds each argument followed by a zero byte.
QStringList startArguments(const QString &processFolder)
{
    QByteArray commandLine = readSmallFile(processFolder + QStringLiteral("/cmdline"));
    if (commandLine.endsWith('\0'))
        commandLine.chop(1);
    QStringList arguments;
    // Splitting empty bytes would give one empty argument instead of none.
    if (commandLine.isEmpty())
        return arguments;
    for (const QByteArray &argument : commandLine.split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    return arguments;
}

// "/proc/ID/status" holds the line "Uid:\tREAL\tEFFECTIVE\tSAVED\tFILESYSTEM".
void readUsers(const QString &processFolder, RunningProcess &process)
{
    for (const QByteArray &line : readSmallFile(processFolder + QStringLiteral("/status")).split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        // Simplifying turns the tabs into single spaces: "Uid:\t1000\t0\t0\t0" gives real user
        // 1000 and effective user 0.
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool realRead = false;
        bool effectiveRead = false;
        const qint64 real = ids.value(0).toLongLong(&realRead);
        const qint64 effective = ids.value(1).toLongLong(&effectiveRead);
        // Both ids are set or neither, so a half-read line leaves both at -1.
        if (realRead && effectiveRead) {
            process.realUser = real;
            process.effectiveUser = effective;
        }
        return;
    }
}

// "/proc/ID/stat" reads "ID (NAME) STATE PARENT GROUP ..."; NAME may hold spaces and ")".
std::optional<RunningProcess> readProcess(qint64 id)
{
    const QString folder = procFolder + QLatin1Char('/') + QString::number(id);
    const QByteArray stat = readSmallFile(folder + QStringLiteral("/stat"));
    const int open = stat.indexOf('(');
    // The last ")" ends the name: in "7 (a) b) S 1 7" the name is "a) b" and the fields after it
    // are S, 1 and 7.
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    // Counted from after the name, the state is field 0 and the group field 2; Z and X mark
    // processes that have already ended.
    if (fields.size() < 3 || fields[0] == "Z" || fields[0] == "X")
        return std::nullopt;
    bool groupRead = false;
    const qint64 group = fields[2].toLongLong(&groupRead);
    if (!groupRead)
        return std::nullopt;

    const QStringList arguments = startArguments(folder);
    const QByteArray kept = stat.mid(open + 1, close - open - 1);
    QString name = QString::fromLocal8Bit(kept);
    // Only a name that fills all 15 bytes may have been cut: "formsift-converter" is kept as
    // "formsift-conver".
    if (kept.size() == keptNameBytes && !arguments.isEmpty()) {
        // The name the process was started under: the last part of its first argument.
        const QString started = QFileInfo(arguments.first()).fileName();
        // A first argument that does not begin with the kept name, such as a script's interpreter,
        // must not replace it.
        if (started.toLocal8Bit().startsWith(kept))
            name = started;
    }
    // The values follow the order in which RunningProcess declares its fields; the users stay at
    // -1 until readUsers sets them.
    RunningProcess process{id, group, name, arguments};
    readUsers(folder, process);
    return process;
}

} // namespace

std::vector<RunningProcess> runningProcesses()
{
    QDir proc(procFolder);
    if (!proc.exists() || !proc.isReadable())
        throw FormsiftError(procFolder, QStringLiteral("无法读取进程表"));
    std::vector<RunningProcess> processes;
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        // Folders such as "/proc/sys" are no processes and fail this conversion.
        const qint64 id = entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        // A process that ends while the table is read is simply not listed.
        if (const std::optional<RunningProcess> process = readProcess(id))
            processes.push_back(*process);
    }
    return processes;
}

} // namespace formsift
