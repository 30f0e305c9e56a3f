/*
 * Moves what stands at a path to a part name in the same folder, and later moves it back or
 * deletes it. part_ holds the state: while it is empty nothing is set aside, and putBack() and
 * drop() do nothing.
 */
#include "core/files/MovedAside.h"

#include "core/files/CheckedFileSystem.h"
#include "core/files/CheckedFileWrite.h"
#include "core/files/OwnPartFiles.h"
#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"

#include <QFileInfo>

namespace formsift {

MovedAside::MovedAside(const QString &path, const QString &failure) : path_(path)
{
    if (checked::entryAt(path) == checked::Entry::Missing)
        return;
    if (const std::optional<QString> reason = whyNoFileCanReplace(path))
        throw FormsiftError(path, failure + QStringLiteral(": ") + *reason);
    const QString part = QFileInfo(path).absolutePath() + QLatin1Char('/') + newPartFileName();
    // Noted before the move, so that the file does not stand under the part name without a note.
    notePartFile(part);
    if (const int error = checked::moveFile(path, part)) {
        forgetPartFile(part);
        throw FormsiftError(path, failure + QStringLiteral(": ") + systemReason(error));
    }
    part_ = part;
}

MovedAside::~MovedAside()
{
    // The file itself is neither moved back nor deleted here.
    if (!part_.isEmpty())
        forgetPartFile(part_);
}

void MovedAside::putBack()
{
    if (part_.isEmpty())
        return;
    // After a failure part_ and the note stay, so the call can be repeated.
    if (const int error = checked::moveFile(part_, path_))
        throw FormsiftError(path_, QStringLiteral("无法放回原来的文件，它现在是 %1: %2").arg(part_, systemReason(error)));
    forgetPartFile(part_);
    part_.clear();
}

void MovedAside::drop()
{
    if (part_.isEmpty())
        return;
    if (const int error = checked::removeFile(part_))
        throw FormsiftError(part_, QStringLiteral("无法删除移开的旧文件: %1").arg(systemReason(error)));
    forgetPartFile(part_);
    part_.clear();
}

QStringList putBackTogether(const std::vector<MovedAside *> &files)
{
    QStringList problems;
    runAsOneStepForInterrupts([&] {
        for (MovedAside *file : files) {
            try {
                file->putBack();
            } catch (const FormsiftError &error) {
                // One failure does not stop the rest: if the second of three fails, the third is
                // still put back and one message is returned.
                problems << error.message();
            }
        }
    });
    return problems;
}

} // namespace formsift
