#include "document/package/ZipEntryCount.h"

#include "document/package/ReadBudget.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace formsift {

namespace {

const std::size_t endRecordSize = 22;
const std::size_t zip64LocatorSize = 20;
const qint64 zip64RecordSize = 56;
// An end record is looked for this far from the end: the record, its comment of up to
// 64 KiB and the zip64 locator right before it.
const qint64 tailSize = qint64(endRecordSize + 0xFFFF + zip64LocatorSize);

// The number of files the zip64 end record that the locator points to lists; 0 when it
// is not there, which makes the opening refuse the zip.
quint64 zip64EntryCount(QIODevice &zip, const char *locator)
{
    const quint64 offset = qFromLittleEndian<quint64>(locator + 8);
    char record[zip64RecordSize];
    if (offset > quint64(zip.size()) || !zip.seek(qint64(offset)) || zip.read(record, zip64RecordSize) != zip64RecordSize
        || std::memcmp(record, "PK\x06\x06", 4) != 0)
        return 0;
    return std::max(qFromLittleEndian<quint64>(record + 24), qFromLittleEndian<quint64>(record + 32));
}

// The most files any end record near the end of the zip lists: the opening loads the
// directory of each one it finds before it keeps the best.
quint64 declaredEntryCount(QIODevice &zip)
{
    const qint64 size = zip.size();
    const qint64 tailLength = std::min(size, tailSize);
    if (!zip.seek(size - tailLength))
        return 0;
    const QByteArray tailBytes = zip.read(tailLength);
    const std::string_view tail(tailBytes.constData(), std::size_t(tailBytes.size()));
    const std::string_view signature("PK\x05\x06", 4);
    quint64 most = 0;
    for (std::size_t at = tail.find(signature); at != std::string_view::npos && at + endRecordSize <= tail.size();
         at = tail.find(signature, at + 1)) {
        const char *record = tail.data() + at;
        quint64 count = std::max(qFromLittleEndian<quint16>(record + 8), qFromLittleEndian<quint16>(record + 10));
        if (at >= zip64LocatorSize && std::memcmp(record - zip64LocatorSize, "PK\x06\x07", 4) == 0)
            count = std::max(count, zip64EntryCount(zip, record - zip64LocatorSize));
        most = std::max(most, count);
    }
    return most;
}

} // namespace

std::optional<QString> entryCountRefusal(QIODevice &zip)
{
    const quint64 count = declaredEntryCount(zip);
    if (count <= ReadBudget::maxEntries)
        return std::nullopt;
    return QStringLiteral("文档的压缩包目录列有 %1 个文件，超过 %2 个，远超正常文档，拒绝读取")
        .arg(count)
        .arg(ReadBudget::maxEntries);
}

} // namespace formsift
