#include "core/formats/CompoundFile.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace formsift {

namespace {

const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
constexpr qint64 headerSize = 512;
constexpr quint32 lastRegularSector = 0xFFFFFFFA;
constexpr quint32 noEntry = 0xFFFFFFFF;
constexpr int headerFatSectors = 109;
constexpr quint32 entrySize = 128;
constexpr quint8 streamType = 2;
constexpr quint8 rootType = 5;

// Read-only access to the bytes of a compound file, every read checked against
// its end, every chain walk bounded by the number of sectors the file can hold.
class CompoundFileView {
public:
    CompoundFileView(const uchar *data, qint64 size) : data_(data), size_(size) {}

    bool readHeader()
    {
        const std::optional<quint16> shift = u16(0x1E);
        if (!shift || (*shift != 9 && *shift != 12))
            return false;
        sectorSize_ = 1u << *shift;
        sectorCount_ = quint64(size_ / sectorSize_);
        return true;
    }

    // The sectors of the directory, in chain order.
    std::optional<std::vector<quint32>> directorySectors() const
    {
        std::vector<quint32> sectors;
        std::optional<quint32> sector = u32(0x30);
        while (sector && *sector <= lastRegularSector) {
            if (sectors.size() > sectorCount_)
                return std::nullopt;
            sectors.push_back(*sector);
            sector = nextSector(*sector);
        }
        if (!sector || sectors.empty())
            return std::nullopt;
        return sectors;
    }

    std::optional<qint64> entryOffset(const std::vector<quint32> &directory, quint32 entry) const
    {
        const quint32 perSector = sectorSize_ / entrySize;
        if (entry / perSector >= directory.size())
            return std::nullopt;
        const std::optional<qint64> sector = sectorOffset(directory[entry / perSector]);
        if (!sector)
            return std::nullopt;
        return *sector + qint64(entry % perSector) * entrySize;
    }

    std::optional<quint8> u8(qint64 offset) const
    {
        if (offset < 0 || offset + 1 > size_)
            return std::nullopt;
        return data_[offset];
    }

    std::optional<quint16> u16(qint64 offset) const
    {
        if (offset < 0 || offset + 2 > size_)
            return std::nullopt;
        return quint16(data_[offset] | data_[offset + 1] << 8);
    }

    std::optional<quint32> u32(qint64 offset) const
    {
        if (offset < 0 || offset + 4 > size_)
            return std::nullopt;
        return quint32(data_[offset]) | quint32(data_[offset + 1]) << 8 | quint32(data_[offset + 2]) << 16
            | quint32(data_[offset + 3]) << 24;
    }

    QByteArray bytes(qint64 offset, qint64 length) const
    {
        if (offset < 0 || length < 0 || offset + length > size_)
            return {};
        return QByteArray(reinterpret_cast<const char *>(data_ + offset), int(length));
    }

    QString utf16(qint64 offset, int units) const
    {
        QString text;
        for (int i = 0; i < units; ++i) {
            const std::optional<quint16> unit = u16(offset + 2 * i);
            if (!unit)
                return {};
            text += QChar(*unit);
        }
        return text;
    }

    quint32 sectorSize() const { return sectorSize_; }
    quint64 sectorCount() const { return sectorCount_; }

    std::optional<qint64> sectorOffset(quint32 sector) const
    {
        const qint64 offset = (qint64(sector) + 1) * sectorSize_;
        if (sector > lastRegularSector || offset + sectorSize_ > size_)
            return std::nullopt;
        return offset;
    }

    std::optional<quint32> nextSector(quint32 sector) const
    {
        const quint32 perSector = sectorSize_ / 4;
        const std::optional<quint32> table = allocationSector(sector / perSector);
        const std::optional<qint64> at = table ? sectorOffset(*table) : std::nullopt;
        return at ? u32(*at + 4 * qint64(sector % perSector)) : std::nullopt;
    }

private:
    // The sector that holds the index-th part of the allocation table: the first ones are
    // listed in the header, the rest in a chain of list sectors whose last entry points on.
    std::optional<quint32> allocationSector(quint32 index) const
    {
        if (index < headerFatSectors)
            return u32(0x4C + 4 * qint64(index));
        const quint32 perListSector = sectorSize_ / 4 - 1;
        quint32 remaining = index - headerFatSectors;
        std::optional<quint32> list = u32(0x44);
        for (quint64 steps = 0; list && remaining >= perListSector; ++steps) {
            if (steps > sectorCount_)
                return std::nullopt;
            const std::optional<qint64> at = sectorOffset(*list);
            list = at ? u32(*at + 4 * qint64(perListSector)) : std::nullopt;
            remaining -= perListSector;
        }
        const std::optional<qint64> at = list ? sectorOffset(*list) : std::nullopt;
        return at ? u32(*at + 4 * qint64(remaining)) : std::nullopt;
    }

    const uchar *data_;
    qint64 size_;
    quint32 sectorSize_ = 512;
    quint64 sectorCount_ = 0;
};

// The directory entry of the stream of that name among the root's children, which form a
// tree through their left and right sibling links.
std::optional<qint64> rootStreamEntry(const CompoundFileView &view, const std::vector<quint32> &directory,
                                      qint64 root, const QString &name)
{
    std::vector<bool> seen;
    std::vector<quint32> pending;
    if (const std::optional<quint32> child = view.u32(root + 0x4C))
        pending.push_back(*child);
    while (!pending.empty()) {
        const quint32 entry = pending.back();
        pending.pop_back();
        if (entry == noEntry)
            continue;
        const std::optional<qint64> at = view.entryOffset(directory, entry);
        if (!at)
            return std::nullopt;
        if (entry >= seen.size())
            seen.resize(entry + 1);
        if (seen[entry])
            return std::nullopt;
        seen[entry] = true;
        const std::optional<quint16> nameBytes = view.u16(*at + 0x40);
        if (view.u8(*at + 0x42) == streamType && nameBytes && *nameBytes >= 2 && *nameBytes <= 64
            && view.utf16(*at, *nameBytes / 2 - 1).compare(name, Qt::CaseInsensitive) == 0)
            return at;
        for (const qint64 link : {0x44, 0x48}) {
            const std::optional<quint32> sibling = view.u32(*at + link);
            if (!sibling)
                return std::nullopt;
            pending.push_back(*sibling);
        }
    }
    return std::nullopt;
}

// The first bytes of the stream whose directory entry is at `entry`, from its first sector
// alone: a stream shorter than the cutoff lies in the mini stream, whose sectors the root's
// chain holds.
std::optional<QByteArray> streamHead(const CompoundFileView &view, qint64 root, qint64 entry, int count)
{
    const std::optional<quint32> start = view.u32(entry + 0x74);
    const std::optional<quint32> size = view.u32(entry + 0x78);
    const std::optional<quint32> cutoff = view.u32(0x38);
    if (!start || !size || !cutoff)
        return std::nullopt;
    std::optional<qint64> at;
    quint32 readable = view.sectorSize();
    if (*size >= *cutoff) {
        at = view.sectorOffset(*start);
    } else {
        const std::optional<quint16> miniShift = view.u16(0x20);
        const std::optional<quint32> container = view.u32(root + 0x74);
        if (!miniShift || *miniShift > 12 || !container)
            return std::nullopt;
        readable = 1u << *miniShift;
        const quint64 offset = quint64(*start) * readable;
        std::optional<quint32> sector = container;
        for (quint64 step = 0; sector && step < offset / view.sectorSize(); ++step) {
            if (step > view.sectorCount())
                return std::nullopt;
            sector = view.nextSector(*sector);
        }
        const std::optional<qint64> base = sector ? view.sectorOffset(*sector) : std::nullopt;
        if (base)
            at = *base + qint64(offset % view.sectorSize());
    }
    if (!at)
        return std::nullopt;
    return view.bytes(*at, std::min<qint64>({count, qint64(*size), qint64(readable)}));
}

// The root storage's directory entry and the directory, when the bytes are a compound file.
struct RootStorage {
    std::vector<quint32> directory;
    qint64 root = 0;
};

std::optional<RootStorage> rootStorage(const CompoundFileView &view)
{
    std::optional<std::vector<quint32>> directory = view.directorySectors();
    const std::optional<qint64> root = directory ? view.entryOffset(*directory, 0) : std::nullopt;
    if (!root || view.u8(*root + 0x42) != rootType)
        return std::nullopt;
    return RootStorage{std::move(*directory), *root};
}

// The first `count` bytes of the root stream of that name (count 0: none, telling only that
// the stream is there); nullopt when there is no such stream or the bytes are no compound file.
std::optional<QByteArray> rootStreamHead(const uchar *data, qint64 size, const QString &name, int count)
{
    if (size < headerSize)
        return std::nullopt;
    CompoundFileView view(data, size);
    const std::optional<RootStorage> storage = view.readHeader() ? rootStorage(view) : std::nullopt;
    const std::optional<qint64> entry =
        storage ? rootStreamEntry(view, storage->directory, storage->root, name) : std::nullopt;
    if (!entry)
        return std::nullopt;
    return count > 0 ? streamHead(view, storage->root, *entry, count) : QByteArray();
}

// Whether the header, as far as the bytes hold it, is one a compound file has: its byte order
// mark, and a major version with its sector size (3 with 512 bytes, 4 with 4096).
bool knownHeader(const CompoundFileView &view)
{
    const std::optional<quint16> version = view.u16(0x1A);
    const std::optional<quint16> byteOrder = view.u16(0x1C);
    const std::optional<quint16> shift = view.u16(0x1E);
    return version && byteOrder && shift && *byteOrder == 0xFFFE
        && ((*version == 3 && *shift == 9) || (*version == 4 && *shift == 12));
}

// Follows chains of sectors through the allocation table, each sector at most once over all
// the chains it is asked: a chain that loops or runs into another makes a malformed file, not
// a short one.
class ChainWalk {
public:
    explicit ChainWalk(const CompoundFileView &view) : view_(view), seen_(std::size_t(view.sectorCount())) {}

    // Whether the chain from `first` leads to a sector beyond the end.
    bool endsEarly(std::optional<quint32> sector)
    {
        while (sector && *sector <= lastRegularSector) {
            if (!view_.sectorOffset(*sector))
                return true;
            if (seen_[*sector])
                return false;
            seen_[*sector] = true;
            sector = view_.nextSector(*sector);
        }
        return false;
    }

private:
    const CompoundFileView &view_;
    std::vector<bool> seen_;
};

// Whether a sector of the allocation table lies beyond the end: the first ones listed in the
// header, the rest in a chain of list sectors, each of which must be there too.
bool allocationTableEndsEarly(const CompoundFileView &view)
{
    const auto beyond = [&view](quint32 sector) { return sector <= lastRegularSector && !view.sectorOffset(sector); };
    const std::optional<quint32> tableSectors = view.u32(0x2C);
    if (!tableSectors || *tableSectors > view.sectorCount())
        return true;
    const quint32 perListSector = view.sectorSize() / 4 - 1;
    std::optional<quint32> list = view.u32(0x44);
    qint64 listAt = 0;
    for (quint32 index = 0; index < *tableSectors; ++index) {
        std::optional<quint32> table;
        if (index < headerFatSectors) {
            table = view.u32(0x4C + 4 * qint64(index));
        } else {
            const quint32 inList = (index - headerFatSectors) % perListSector;
            if (inList == 0) {
                if (index > headerFatSectors)
                    list = view.u32(listAt + 4 * qint64(perListSector));
                if (!list || beyond(*list))
                    return true;
                const std::optional<qint64> at = view.sectorOffset(*list);
                if (!at)
                    return false;
                listAt = *at;
            }
            table = view.u32(listAt + 4 * qint64(inList));
        }
        if (!table || beyond(*table))
            return true;
    }
    return false;
}

// Whether a sector that the file uses lies beyond its end: one of the allocation table, of
// the directory's chain or the mini allocation table's, or of the chain of a stream the
// directory names (the root's mini stream, and each stream from the cutoff up). Names that
// are no sector at all make a malformed file, not a short one.
bool usesSectorsBeyondItsEnd(const CompoundFileView &view)
{
    if (allocationTableEndsEarly(view))
        return true;
    ChainWalk chains(view);
    if (chains.endsEarly(view.u32(0x30)) || chains.endsEarly(view.u32(0x3C)))
        return true;
    const std::optional<std::vector<quint32>> directory = view.directorySectors();
    const std::optional<quint32> cutoff = view.u32(0x38);
    if (!directory || !cutoff)
        return false;
    const quint32 perSector = view.sectorSize() / entrySize;
    for (quint32 entry = 0; entry < directory->size() * perSector; ++entry) {
        const std::optional<qint64> at = view.entryOffset(*directory, entry);
        const std::optional<quint8> type = at ? view.u8(*at + 0x42) : std::nullopt;
        const std::optional<quint32> size = at ? view.u32(*at + 0x78) : std::nullopt;
        if (type == rootType || (type == streamType && size >= *cutoff)) {
            if (chains.endsEarly(view.u32(*at + 0x74)))
                return true;
        }
    }
    return false;
}

// rootStreamHead of the file, mapped in place; nullopt for a file too short or without the
// signature.
std::optional<QByteArray> withMappedFile(QFile &file, const QString &name, int count)
{
    const qint64 size = file.size();
    if (size < headerSize || !file.seek(0) || !hasCompoundFileSignature(file.peek(signature.size())))
        return std::nullopt;
    const uchar *data = file.map(0, size);
    if (!data)
        return std::nullopt;
    std::optional<QByteArray> head = rootStreamHead(data, size, name, count);
    file.unmap(const_cast<uchar *>(data));
    return head;
}

} // namespace

bool hasCompoundFileSignature(const QByteArray &head)
{
    return head.startsWith(signature);
}

bool compoundFileHasRootStream(const QByteArray &bytes, const QString &name)
{
    return hasCompoundFileSignature(bytes)
        && rootStreamHead(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), name, 0).has_value();
}

bool compoundFileHasRootStream(QFile &file, const QString &name)
{
    return withMappedFile(file, name, 0).has_value();
}

std::optional<QByteArray> compoundFileRootStreamHead(QFile &file, const QString &name, int count)
{
    return withMappedFile(file, name, count);
}

bool compoundFileEndsEarly(QFile &file)
{
    if (!file.seek(0))
        return false;
    const QByteArray head = file.peek(headerSize);
    if (!hasCompoundFileSignature(head)
        || !knownHeader(CompoundFileView(reinterpret_cast<const uchar *>(head.constData()), head.size())))
        return false;
    const qint64 size = file.size();
    if (size < headerSize)
        return true;
    const uchar *data = file.map(0, size);
    if (!data)
        return false;
    CompoundFileView view(data, size);
    const bool endsEarly = view.readHeader() && usesSectorsBeyondItsEnd(view);
    file.unmap(const_cast<uchar *>(data));
    return endsEarly;
}

} // namespace formsift
