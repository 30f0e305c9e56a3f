#include "document/Package.h"

#include "core/names/WindowsWidePath.h"
#include "document/DocumentError.h"
#include "document/package/PackageOpenFailure.h"
#include "document/package/ZipEntryCount.h"

#include <QFile>

#include <optional>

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
        if (source)
            zip_source_free(source);
        error = zip_error_code_zip(&failure);
    }
    zip_error_fini(&failure);
    return archive;
}

std::optional<SystemOpenFailure> systemOpenFailure(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return SystemOpenFailure::Missing;
    case ERROR_CANT_RESOLVE_FILENAME:
        return SystemOpenFailure::LinkLoop;
    case ERROR_FILENAME_EXCED_RANGE:
        return SystemOpenFailure::NameTooLong;
    case ERROR_TOO_MANY_OPEN_FILES:
        return SystemOpenFailure::TooManyOpenFiles;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return SystemOpenFailure::OutOfMemory;
    default:
        return std::nullopt;
    }
}

// Why the zip is refused for the files its directory lists, asked before libzip loads
// that directory; nullopt when it is not, or when the file cannot be read (libzip then
// says why).
std::optional<QString> entryCountRefusalOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    return entryCountRefusal(file);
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
    const std::wstring name = widePath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (const std::optional<SystemOpenFailure> failure = systemOpenFailure(GetLastError()))
            fail(path, openFailureReason(*failure));
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        fail(path, QStringLiteral("这是文件夹，不是 .docx 文档"));
    }
    if (const std::optional<QString> refusal = entryCountRefusalOf(path))
        fail(path, *refusal);
    int error = 0;
    if (zip_t *archive = openWide(name, error))
        return Package(path, QByteArray(), archive);
    fail(path, openFailureReason(error, contentsOf(path)));
}

} // namespace formsift
