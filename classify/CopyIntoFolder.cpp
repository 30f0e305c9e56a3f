/*
 * Makes category folders below a given root and copies documents into them. The folder path is
 * walked from root downwards, and what stands at each step decides whether to go on, make the
 * folder or throw.
 */
#include "classify/CopyIntoFolder.h"

#include "core/files/CheckedFileWrite.h"
#include "core/files/FileStatus.h"
#include "core/FormsiftError.h"
#include "core/names/SamePath.h"

#include <QDir>
#include <QStringList>

namespace formsift {

void makeFolderInside(const QString &root, const QString &folder)
{
    // For root "/d" and folder "/d/_cate/类别1" the remainder "/_cate/类别1" gives "_cate" and "类别1".
    // mid() cuts by length alone, so folder has to begin with root.
    const QStringList names = folder.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = root;
    for (int i = 0; i < names.size(); ++i) {
        path = fileInFolder(path, names[i]);
        // A parent at fault is named in the reason.
        const QString at = i + 1 == names.size() ? QString() : QDir::toNativeSeparators(path) + QLatin1Char(' ');
        switch (fileStatus(path).kind) {
        case FileStatus::Kind::Link:
            throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1是一个符号链接，不会进入它").arg(at));
        case FileStatus::Kind::File:
        case FileStatus::Kind::Other:
            throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1路径上已有同名的文件").arg(at));
        case FileStatus::Kind::Folder:
            continue;
        case FileStatus::Kind::Missing:
            // A result of 0 leaves the switch, and the next name is looked for inside this folder.
            if (const int error = makeOneFolder(path))
                throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1%2").arg(at, systemReason(error)));
        }
    }
}

void copyFileReplacing(const QString &source, const QString &target)
{
    // The document itself stays in the folder, so the copy need not wait for the disk.
    copyFileChecked(source, target, QStringLiteral("无法复制文档"), Durability::Unsynced);
}

} // namespace formsift
