#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace formsift {

// A file as the file system tells files apart: the same for every path that leads to it
// (another spelling, a link, a hard link), another for any other file.
struct FileIdentity {
    quint64 volume = 0; // the device; on Windows the volume's serial number
    quint64 index = 0;  // the inode; on Windows the file index

    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.volume == b.volume && a.index == b.index;
    }
    friend bool operator!=(const FileIdentity &a, const FileIdentity &b) { return !(a == b); }
};

// What stands at a path, a link itself and not what it points to (a junction counts as a link).
struct FileStatus {
    enum class Kind {
        Missing, // nothing stands there
        File,    // a plain file
        Link,
        Folder,
        Other    // a device, a pipe and the like
    };
    Kind kind = Kind::Missing;
    bool writable = false; // its owner may write it and so may this user (no read-only flag on Windows)
    qint64 size = 0;
    qint64 modifiedNs = 0; // last modification, in nanoseconds since 1970
    std::optional<FileIdentity> identity; // nullopt when nothing stands there or the system does not tell
};

FileStatus fileStatus(const QString &path);

// The identity of the file that path leads to, links followed; nullopt when it leads to none.
std::optional<FileIdentity> fileIdentity(const QString &path);

// Whether what stands at a path is still what `seen` found there: the same file, of the same
// size, last modified at the same time. A file replaced, rewritten or removed since is not.
bool unchangedSince(const FileStatus &seen, const FileStatus &now);

// Makes the one folder at path. Returns 0 when it is made or something stood there already,
// otherwise the system's error code for systemReason.
int makeOneFolder(const QString &path);

} // namespace formsift
