#include "classify/CopyIntoFolder.h"

#include "core/CheckedFileWrite.h"
#include "core/FormsiftError.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace formsift {

void makeFolderInside(const QString &root, const QString &relative)
{
    QString folder = root;
    for (const QString &name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + name;
        const QByteArray native = QFile::encodeName(folder);
        struct stat status {};
        if (::lstat(native.constData(), &status) == 0) {
            if (S_ISLNK(status.st_mode))
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: 这是一个符号链接，不会进入它"));
            if (!S_ISDIR(status.st_mode))
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: 路径上已有同名的文件"));
            continue;
        }
        if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
            throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1").arg(systemReason(errno)));
    }
}

void copyFileReplacing(const QString &source, const QString &target)
{
    copyFileChecked(source, target, QStringLiteral("无法复制文档"));
}

} // namespace formsift
