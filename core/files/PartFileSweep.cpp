/*
 * Clears part files of ended processes from a folder and from the category folders under its
 * _cate. sweepAbandonedPartFiles picks the folders, and sweepFolder tests each entry by name,
 * process, kind and owner before removing it. A failed removal is added to one shared list and the
 * sweep goes on.
 */
#include "core/files/PartFileSweep.h"

#include "core/files/CheckedFileSystem.h"
#include "core/files/FileOwner.h"
#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"
#include "core/processes/ProcessLiveness.h"

#include <QDir>
#include <QRegularExpression>

namespace formsift {

namespace {

using checked::Entry;

// Part-file names start with a dot, so without Hidden they would not be listed on Unix.
const QDir::Filters everyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

void sweepFolder(const QString &folder, QStringList &problems)
{
    for (const QString &name : QDir(folder).entryList(everyEntry)) {
        const std::optional<qint64> owner = partFileOwner(name);
        // A part file whose process still runs may be in use, so it stays.
        if (!owner || processRuns(*owner))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const Entry entry = checked::entryAt(path);
        // Another user's part file, or a link another user made, is theirs to remove.
        if ((entry != Entry::File && entry != Entry::Link) || !ownedByThisUser(path))
            continue;
        const int error = checked::removeFile(path);
        // An entry that has vanished in the meantime is no problem, as its removal was the goal.
        if (error != 0 && checked::entryAt(path) != Entry::Missing)
            problems << FormsiftError(path, QStringLiteral("无法删除中断的运行留下的临时文件: %1").arg(systemReason(error)))
                            .message();
    }
}

} // namespace

QStringList sweepAbandonedPartFiles(const QString &folder)
{
    // Matches 类别12, but neither 类别 alone nor 类别1a.
    static const QRegularExpression categoryName(QRegularExpression::anchoredPattern(QStringLiteral("类别[0-9]+")));
    QStringList problems;
    sweepFolder(folder, problems);
    const QString categories = folder + QStringLiteral("/_cate");
    if (checked::entryAt(categories) != Entry::Folder)
        return problems;
    for (const QString &name : QDir(categories).entryList(everyEntry)) {
        const QString category = categories + QLatin1Char('/') + name;
        if (categoryName.match(name).hasMatch() && checked::entryAt(category) == Entry::Folder)
            sweepFolder(category, problems);
    }
    return problems;
}

} // namespace formsift
