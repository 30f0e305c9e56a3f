/*
 * Makes a folder below root one level at a time with POSIX calls, refusing links and files that
 * stand in the way.
 */
#include "classify/CopyIntoFolder.h"

#include "core/CheckedFileWrite.h"
#include "core/FormsiftError.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace formsift {

void makeFolderInside(const QString &root, const QString &folder)
{
    const QStringList names = folder.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = root;
    for (int i = 0; i < names.size(); ++i) {
        // The prefix grows by one name a turn: "/d/_cate", then "/d/_cate/类别1". A fault at the
        // last level leaves at empty, as the error already names that folder.
        path += QLatin1Char('/') + names[i];
        // A parent at fault is named in the reason.
        const QString at = i + 1 == names.size() ? QString() : path + QLatin1Char(' ');
        const QByteArray native = QFile::encodeName(path);
        struct stat status {};
        if (::lstat(native.constData(), &status) == 0) {
            if (S_ISLNK(status.st_mode))
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1是一个符号链接，不会进入它").arg(at));
            if (!S_ISDIR(status.st_mode))
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1路径上已有同名的文件").arg(at));
            continue;
        }
        // EEXIST is accepted because another process may make the folder between lstat and mkdir.
        if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
            throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1%2").arg(at, systemReason(errno)));
    }
}

} // namespace formsift
