/*
 * Opens a zip archive held in memory and reads its parts, turning libzip's errors into a
 * DocumentError with a message for the user. openBytes checks the entry count, lets libzip read
 * the bytes in place and hands both to a Package, which keeps them until its destructor discards
 * the archive. readPart finds a part by name and inflates it under a size limit, checked first
 * against the declared size and then against what really comes out.
 */
#include "document/Package.h"

#include "document/DocumentError.h"
#include "document/package/PackageOpenFailure.h"
#include "document/package/ZipEntryCount.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>
#include <zip.h>

namespace formsift {

namespace {

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw DocumentError(fileName, reason);
}

QString partReadFailureReason(int zipError, const std::string &name)
{
    const QString part = QString::fromStdString(name);
    switch (zipError) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("文档部件 %1 已加密，无法读取").arg(part);
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("文档部件 %1 使用了不支持的压缩方式").arg(part);
    case ZIP_ER_MEMORY:
        return QStringLiteral("内存不足，无法读取文档部件 %1").arg(part);
    default:
        return QStringLiteral("文件已损坏，文档部件 %1 无法解压").arg(part);
    }
}

QString oversizeReason(const std::string &name)
{
    return QStringLiteral("文档部件 %1 解压后超过 %2 MiB，疑为恶意构造的压缩文件，拒绝读取")
        .arg(QString::fromStdString(name))
        .arg(Package::maxPartSize >> 20);
}

void refuseManyEntries(const QString &fileName, QByteArray &bytes)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return;
    if (const std::optional<QString> refusal = entryCountRefusal(buffer))
        fail(fileName, *refusal);
}

} // namespace

Package::Package(QString fileName, QByteArray bytes, zip_t *archive)
    : fileName_(std::move(fileName)), bytes_(std::move(bytes)), archive_(archive)
{
}

Package::Package(Package &&other) noexcept
    : fileName_(std::move(other.fileName_)), bytes_(std::move(other.bytes_)), archive_(other.archive_)
{
    // Without this both destructors would discard the same archive.
    other.archive_ = nullptr;
}

Package::~Package()
{
    if (archive_)
        zip_discard(archive_);
}

Package Package::openBytes(const QString &fileName, QByteArray bytes)
{
    // Has to come before libzip opens the archive, since opening loads the whole directory.
    refuseManyEntries(fileName, bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it reads straight from bytes, so they must
    // outlive the archive. Moving the array into the Package keeps its heap buffer where it is.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        // A failed open leaves the source with the caller; a null source is accepted.
        zip_source_free(source);
        // openFailureReason takes a null array for an unreadable file, so null bytes are passed on
        // as empty ones.
        fail(fileName, openFailureReason(code, bytes.isNull() ? QByteArray("") : bytes));
    }
    return Package(fileName, std::move(bytes), archive);
}

std::optional<PartBytes> Package::readPart(const std::string &name) const
{
    // An exact match wins; case is ignored only when there is none.
    zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0)
        index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;

    zip_stat_t stat;
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0)
        fail(fileName_, partReadFailureReason(zip_error_code_zip(zip_get_error(archive_)), name));
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxPartSize)
        fail(fileName_, oversizeReason(name));

    zip_file_t *file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file)
        fail(fileName_, partReadFailureReason(zip_error_code_zip(zip_get_error(archive_)), name));

    // Grows with what actually comes out, so a declared size that lies costs nothing.
    PartBytes part;
    // The extra byte lets a part with a true size end without growing: 1,000 declared bytes get a
    // buffer of 1,001, and the next read finds the end. At most 1 MiB, plus that byte, is reserved
    // on the word of the declared size.
    std::size_t capacity = std::min<std::size_t>((stat.valid & ZIP_STAT_SIZE) ? stat.size : 0, 1 << 20) + 1;
    part.data.reset(new char[capacity]);
    for (;;) {
        if (part.size == capacity) {
            // The buffer may grow to maxPartSize + 1, so a full one of that size proves the part
            // too large, while a part of exactly maxPartSize passes.
            if (capacity > maxPartSize) {
                zip_fclose(file);
                fail(fileName_, oversizeReason(name));
            }
            const std::size_t grown = std::min(capacity * 2, maxPartSize + 1);
            std::unique_ptr<char[]> larger(new char[grown]);
            std::memcpy(larger.get(), part.data.get(), part.size);
            part.data = std::move(larger);
            capacity = grown;
        }
        const zip_int64_t got = zip_fread(file, part.data.get() + part.size, capacity - part.size);
        if (got < 0) {
            // Fetched before zip_fclose, which frees the file the error belongs to.
            const int code = zip_error_code_zip(zip_file_get_error(file));
            zip_fclose(file);
            fail(fileName_, partReadFailureReason(code, name));
        }
        // The buffer has room left at every read, so 0 means the end of the data.
        if (got == 0)
            break;
        part.size += std::size_t(got);
    }
    zip_fclose(file);
    return part;
}

} // namespace formsift
