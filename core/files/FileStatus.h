#pragma once

#include <QString>
#include <QtGlobal>

namespace formsift {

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
};

FileStatus fileStatus(const QString &path);

// Makes the one folder at path. Returns 0 when it is made or something stood there already,
// otherwise the system's error code for systemReason.
int makeOneFolder(const QString &path);

} // namespace formsift
