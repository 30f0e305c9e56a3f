/*
 * Opens a package from a path on Windows. The path's attributes are checked first, so a missing
 * file or a folder gets its own message; then libzip opens the file by its wide name. If that
 * fails, the file's contents are read through Qt and passed on with libzip's error code to find
 * the reason to report.
 */
#include "document/Package.h"

#include "document/DocumentError.h"
#include "document/PackageOpenFailure.h"

#include <QDir>
#include <QFile>

#include <windows.h>
#include <zip.h>

namespace formsift {

namespace {

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw DocumentError(fileName, reason);
}

// The archive opened through its UTF-16 name, so that a name in any language opens
// whatever the code page; null with libzip's error code in error when it cannot be.
zip_t *openWide(const std::wstring &name, int &error)
{
    zip_error_t failure;
    zip_error_init(&failure);
    zip_source_t *source = zip_source_win32w_create(name.c_str(), 0, -1, &failure);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &failure) : nullptr;
    if (!archive) {
        // A failed zip_open_from_source leaves the source with the caller, while a successful one
        // hands it to the archive, so it is freed on this path alone.
        if (source)
            zip_source_free(source);
        error = zip_error_code_zip(&failure);
    }
    zip_error_fini(&failure);
    return archive;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return contentsToExamine(file);
}

} // namespace

Package Package::openFile(const QString &path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Other codes, such as access denied, fall through to the open below, whose failure is
        // then explained.
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            fail(path, QStringLiteral("文件不存在"));
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        fail(path, QStringLiteral("这是文件夹，不是 .docx 文档"));
    }
    int error = 0;
    if (zip_t *archive = openWide(name, error))
        return Package(path, QByteArray(), archive);
    fail(path, openFailureReason(error, contentsOf(path)));
}

} // namespace formsift
