/*
 * Turns a failed open into a message for the user. System failures and some libzip errors have
 * fixed wordings; other errors pass the file's contents to foreignFormatReason, which judges the
 * format by them. contentsToExamine collects those contents.
 */
#include "document/package/PackageOpenFailure.h"

#include "core/formats/CompoundFile.h"
#include "document/Package.h"
#include "document/package/ForeignFormat.h"

#include <QIODevice>

#include <zip.h>

namespace formsift {

namespace {

const qint64 headSize = 4096;

} // namespace

QString openFailureReason(SystemOpenFailure failure)
{
    switch (failure) {
    case SystemOpenFailure::Missing:
        return QStringLiteral("文件不存在");
    case SystemOpenFailure::PathThroughAFile:
        return QStringLiteral("文件不存在（路径中的某一级不是文件夹）");
    case SystemOpenFailure::LinkLoop:
        return QStringLiteral("符号链接循环，无法打开");
    case SystemOpenFailure::NameTooLong:
        return QStringLiteral("文件名过长，无法打开");
    case SystemOpenFailure::TooManyOpenFiles:
        return QStringLiteral("同时打开的文件过多，无法打开");
    case SystemOpenFailure::OutOfMemory:
        break;
    }
    // Shares the wording used when libzip runs out of memory; the contents are not looked at for
    // that code.
    return openFailureReason(ZIP_ER_MEMORY, QByteArray());
}

QString openFailureReason(int zipError, const QByteArray &contents)
{
    switch (zipError) {
    case ZIP_ER_MEMORY:
        return QStringLiteral("内存不足，无法打开文件");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("这是分卷 zip 压缩包，不是 .docx 文档");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        // Null means nothing could be read; an empty but non-null array goes on and is reported as
        // an empty file.
        if (contents.isNull())
            return QStringLiteral("无法读取文件（没有读取权限或文件被占用）");
        break;
    default:
        break;
    }
    return foreignFormatReason(contents);
}

QByteArray contentsToExamine(QIODevice &file)
{
    QByteArray contents = file.read(headSize);
    // The second read goes on where the first stopped: a 10,000-byte compound file gives 4,096
    // bytes and then the other 5,904.
    if (hasCompoundFileSignature(contents) && file.size() <= qint64(Package::maxPartSize))
        contents += file.readAll();
    return contents.isNull() ? QByteArray("") : contents;
}

} // namespace formsift
