/*
 * Reads the start of a file through one descriptor, which is opened, checked and then read until
 * the buffer is full or the file ends.
 */
#include "core/files/RegularFileRead.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formsift {

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, bool ownedByUs)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Asks the descriptor, not the path, so the file checked is the file read even if the path is
    // replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || (ownedByUs && status.st_uid != ::geteuid())) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes(int(std::min<qint64>(maxBytes, status.st_size)), '\0');
    qint64 filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // The file ended before the size fstat gave; the truncation below drops the unfilled
        // zeros.
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    bytes.truncate(int(filled));
    return bytes;
}

} // namespace formsift
