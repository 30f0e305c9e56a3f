#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace formsift {

// What stands at a path, a link itself and not what it points to.
struct FileStatus {
    bool regular = false;  // a plain file: no folder, link or device
    bool writable = false; // its owner may write it and so may this user (no read-only flag on Windows)
    qint64 size = 0;
    qint64 modifiedNs = 0; // last modification, in nanoseconds since 1970
};

// nullopt when nothing stands at path.
std::optional<FileStatus> fileStatus(const QString &path);

} // namespace formsift
