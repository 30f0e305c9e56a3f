#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace formsift::test {

// One entry of a compound file's directory; the first entry is the root storage.
struct CompoundEntry {
    QString name;
    quint8 type;                   // 1 storage, 2 stream, 5 root
    quint32 left = 0xFFFFFFFF;     // the tree of siblings, by entry number; none by default
    quint32 right = 0xFFFFFFFF;
    quint32 child = 0xFFFFFFFF;    // a storage's first child
    quint32 start = 0xFFFFFFFE;    // a stream's first sector (mini sector below the cutoff); the root's mini stream
    quint32 size = 0;              // a stream's size in bytes
};

// A well-formed compound file of 512-byte sectors: the header, one sector of the allocation
// table, one of the directory (at most four entries), then trailing as the streams' bytes,
// from sector 2 on, its sectors chained in their order (64-byte mini sectors, for streams
// shorter than 4096 bytes, lie in the chain from the root's start).
inline QByteArray compoundFileBytes(const std::vector<CompoundEntry> &entries, const QByteArray &trailing = {})
{
    if (entries.size() > 4)
        throw std::invalid_argument("one directory sector holds four entries");
    constexpr quint32 freeSector = 0xFFFFFFFF;
    constexpr quint32 endOfChain = 0xFFFFFFFE;
    constexpr quint32 allocationSector = 0xFFFFFFFD;
    // The three sectors are filled in a buffer of their own and copied out whole at the end.
    std::array<char, 3 * 512> data{};
    const auto put16 = [&data](int at, quint16 value) { qToLittleEndian(value, data.data() + at); };
    const auto put32 = [&data](int at, quint32 value) { qToLittleEndian(value, data.data() + at); };

    const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    std::copy(signature.begin(), signature.end(), data.begin());
    put16(0x18, 0x3E);        // minor version
    put16(0x1A, 3);           // major version: 512-byte sectors
    put16(0x1C, 0xFFFE);      // little-endian
    put16(0x1E, 9);           // sector shift
    put16(0x20, 6);           // mini sector shift
    put32(0x2C, 1);           // allocation table sectors
    put32(0x30, 1);           // the directory's first sector
    put32(0x38, 4096);        // mini stream cutoff
    put32(0x3C, endOfChain);  // no mini allocation table
    put32(0x44, endOfChain);  // no further list of allocation table sectors
    put32(0x4C, 0);           // the allocation table is sector 0
    for (int i = 1; i < 109; ++i)
        put32(0x4C + 4 * i, freeSector);

    put32(512, allocationSector);
    put32(512 + 4, endOfChain); // the directory: sector 1 alone
    const int trailingSectors = int((trailing.size() + 511) / 512);
    if (trailingSectors > 126)
        throw std::invalid_argument("one allocation table sector chains 126 sectors of streams");
    for (int i = 2; i < 128; ++i)
        put32(512 + 4 * i, i - 2 < trailingSectors ? (i - 1 < trailingSectors ? quint32(i + 1) : endOfChain) : freeSector);

    for (int i = 0; i < 4; ++i) {
        const int at = 1024 + 128 * i;
        put32(at + 0x44, freeSector);
        put32(at + 0x48, freeSector);
        put32(at + 0x4C, freeSector);
        if (i >= int(entries.size()))
            continue;
        const CompoundEntry &entry = entries[std::size_t(i)];
        for (int c = 0; c < entry.name.size() && c < 31; ++c)
            put16(at + 2 * c, entry.name.at(c).unicode());
        put16(at + 0x40, quint16(2 * (std::min(entry.name.size(), 31) + 1)));
        data[std::size_t(at + 0x42)] = char(entry.type);
        data[std::size_t(at + 0x43)] = 1; // black
        put32(at + 0x44, entry.left);
        put32(at + 0x48, entry.right);
        put32(at + 0x4C, entry.child);
        put32(at + 0x74, entry.start);
        put32(at + 0x78, entry.size);
    }
    return QByteArray(data.data(), int(data.size())) + trailing;
}

// A compound file whose root storage holds one empty stream of this name.
inline QByteArray compoundFileWithRootStream(const QString &name)
{
    return compoundFileBytes({{QStringLiteral("Root Entry"), 5, 0xFFFFFFFF, 0xFFFFFFFF, 1}, {name, 2}});
}

// A Word binary document as far as its container and its file information block go: a
// compound file whose WordDocument stream of streamSize bytes begins with that magic number
// (0xA5EC for Word 97-2003) and those flags (0x0100: encrypted by a password); below 4096
// bytes the stream lies in the mini stream.
inline QByteArray wordBinaryBytes(quint16 ident = 0xA5EC, quint16 flags = 0x1200, quint32 streamSize = 4096)
{
    QByteArray stream(4096, '\0');
    qToLittleEndian(ident, stream.data());
    qToLittleEndian(flags, stream.data() + 0x0A);
    const quint32 none = 0xFFFFFFFF;
    const QString root = QStringLiteral("Root Entry");
    const QString word = QStringLiteral("WordDocument");
    if (streamSize >= 4096)
        return compoundFileBytes({{root, 5, none, none, 1}, {word, 2, none, none, none, 2, streamSize}}, stream);
    return compoundFileBytes({{root, 5, none, none, 1, 2, 512}, {word, 2, none, none, none, 0, streamSize}}, stream);
}

} // namespace formsift::test
