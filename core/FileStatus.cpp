#include "core/FileStatus.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

std::optional<FileStatus> fileStatus(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return std::nullopt;
    FileStatus file;
    file.regular = S_ISREG(status.st_mode);
    // The owner's write bit, as a Windows read-only flag; access() adds what the mode
    // denies a user who is not the owner.
    file.writable = (status.st_mode & S_IWUSR) != 0 && ::access(native.constData(), W_OK) == 0;
    file.size = qint64(status.st_size);
    file.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return file;
}

} // namespace formsift
