/*
 * Mounts a tmpfs of limited size over a temporary folder, so that a test can meet a full or
 * read-only disk.
 */
#include "support/SmallDisk.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace formsift::test {

SmallDisk::SmallDisk(int kibibytes)
{
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0755";
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // Unmounted before folder_ is destroyed, since a mount point cannot be removed; MNT_DETACH
    // works even while files on it are open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

bool SmallDisk::makeReadOnly() const
{
    return ::mount(nullptr, QFile::encodeName(folder_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void SmallDisk::fill() const
{
    const int fd = ::open(QFile::encodeName(file(".filler")).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    std::array<char, 4096> page;
    page.fill('f');
    // Whole pages fill it quickly; single bytes then take what is left of the last page.
    for (const int chunk : {4096, 1}) {
        while (::write(fd, page.data(), size_t(chunk)) == chunk) {
        }
    }
    ::close(fd);
}

} // namespace formsift::test
