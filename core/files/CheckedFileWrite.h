#pragma once

#include "core/FormsiftError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace formsift {

// Every file the program writes goes through here, so that a write that fails leaves no
// broken file behind and never goes where a planted link points:
// - the new content goes to a fresh file beside the target (a part file of this process,
//   see PartFileName.h, whose name fits wherever the target's does), every write checked,
//   flushed to the disk (fsync; a copy may go without it, see Durability) and closed with
//   its result checked;
// - only then is it renamed over the target in one step, so that the file at the target
//   is either the older one, whole, or the new one, whole;
// - a symbolic link at the target is replaced by the file, never followed;
// - on any failure the fresh file is removed and FormsiftError names the target with
//   failure + ": " + the reason ("磁盘空间不足", "没有写入权限", or the system's own).
// The new file gets the mode a newly created file would get (0666 less the umask).

// Writes contents as the file at path.
void writeFileChecked(const QString &path, const QByteArray &contents, const QString &failure);

// Whether the new file is flushed to the disk before it takes the target's place: a file
// that stands in for one deleted afterwards must be; a copy of a file that stays, which a
// power cut can only cost the copy, need not wait for the disk.
enum class Durability { Synced, Unsynced };

// The failure of a copy whose source cannot be read: nothing is written, and the error names
// the target, its reason as below ("…: 无法读取原文件 SOURCE(REASON)"). Told apart from a
// failure to write, which is the target's.
class UnreadableCopySource : public FormsiftError {
public:
    using FormsiftError::FormsiftError;
};

// Writes a copy of the file source as the file at target; without the flush to the disk when
// the durability says so (every write and the close are still checked). Throws
// UnreadableCopySource when the source cannot be read.
void copyFileChecked(const QString &source, const QString &target, const QString &failure, Durability durability);

// Appends bytes to the regular file at path, which this program wrote before: a link or
// anything else at path is refused, never followed; every write is checked, and after a
// failure the file is cut back to what it held before. FormsiftError as above. (Meant for
// a file that grows line by line, where rewriting the whole file each time would not do.)
void appendFileChecked(const QString &path, const QByteArray &bytes, const QString &failure);

// Why no file the checked write makes could take the place of what stands at path: a
// folder (on Windows also a junction or a link to a folder), which renaming a file over it
// cannot replace. nullopt when one can: nothing there, a file, or a link (replaced itself).
std::optional<QString> whyNoFileCanReplace(const QString &path);

// The reason for a system error number (errno; on Windows the GetLastError code), in the
// interface's language.
QString systemReason(int error);

} // namespace formsift
