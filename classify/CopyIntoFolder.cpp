#include "classify/CopyIntoFolder.h"

#include "core/FormsiftError.h"
#include "core/NativePath.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace formsift {

namespace fs = std::filesystem;

namespace {

QString systemReason(const std::error_code &error)
{
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted
        || error == std::errc::read_only_file_system)
        return QStringLiteral("没有写入权限");
    if (error == std::errc::no_space_on_device)
        return QStringLiteral("磁盘空间不足");
    if (error == std::errc::no_such_file_or_directory)
        return QStringLiteral("文件或文件夹不存在");
    return QStringLiteral("系统错误: %1").arg(QString::fromLocal8Bit(error.message().c_str()));
}

} // namespace

void makeFolderPath(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    std::error_code error;
    fs::create_directories(nativePath(QDir::cleanPath(folder)), error);
    if (!error)
        return;
    const QString why = error == std::errc::file_exists || error == std::errc::not_a_directory
        ? QStringLiteral("路径上已有同名的文件")
        : systemReason(error);
    throw FormsiftError(folder, QStringLiteral("无法创建类别文件夹: %1").arg(why));
}

void copyFileReplacing(const QString &source, const QString &target)
{
    std::error_code error;
    fs::copy_file(nativePath(source), nativePath(target), fs::copy_options::overwrite_existing, error);
    if (!error)
        return;
    QString why;
    if (QFileInfo(target).isDir())
        why = QStringLiteral("已有同名的文件夹");
    else if (!QFileInfo(source).isFile())
        why = QStringLiteral("原文档不存在或不是文件");
    else
        why = systemReason(error);
    throw FormsiftError(target, QStringLiteral("无法复制文档: %1").arg(why));
}

} // namespace formsift
