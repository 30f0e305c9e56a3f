/*
 * Makes a folder below root one level at a time with the Windows API, refusing links and files
 * that stand in the way. Paths keep forward slashes while they are built and are converted just
 * for the system calls.
 */
#include "classify/CopyIntoFolder.h"

#include "core/CheckedFileWrite.h"
#include "core/FormsiftError.h"

#include <QDir>

#include <windows.h>

namespace formsift {

void makeFolderInside(const QString &root, const QString &folder)
{
    const QStringList names = folder.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = root;
    for (int i = 0; i < names.size(); ++i) {
        path += QLatin1Char('/') + names[i];
        // A parent at fault is named in the reason.
        const QString at = i + 1 == names.size() ? QString() : path + QLatin1Char(' ');
        const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        const DWORD attributes = GetFileAttributesW(native.c_str());
        // Invalid attributes mean that nothing could be examined at the path, so creation is tried
        // and its error code supplies the reason. The link test comes before the directory test
        // because a link to a folder carries both attributes.
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // A symbolic link or junction is a reparse point: never entered.
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1是一个符号链接，不会进入它").arg(at));
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1路径上已有同名的文件").arg(at));
            continue;
        }
        if (!CreateDirectoryW(native.c_str(), nullptr)) {
            const DWORD code = GetLastError();
            if (code != ERROR_ALREADY_EXISTS)
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1%2").arg(at, systemReason(int(code))));
        }
    }
}

} // namespace formsift
