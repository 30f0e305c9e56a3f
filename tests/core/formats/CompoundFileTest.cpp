// The compound file's root streams, as both the reader (over bytes) and the .doc step (over
// an open file) ask for them: only an entry of the root storage's directory tree counts.
#include "core/formats/CompoundFile.h"

#include "support/CompoundFileBytes.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QDirIterator>
#include <QFile>
#include <optional>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// The value a directory entry holds in a link that leads to no other entry.
constexpr quint32 none = 0xFFFFFFFF;

// Gives the text in the machine's byte order; size() counts 16-bit units, so the byte length is
// twice that.
QByteArray utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Puts the bytes through the overload that takes an open file. It throws when the file does not
// open, since false would read as a stream that was not found. The file is declared after the
// folder and is therefore closed before the folder goes.
bool fileHasRootStream(const QByteArray &bytes, const QString &name)
{
    TempFolder folder;
    QFile file(folder.write(QStringLiteral("file"), bytes));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the file");
    return compoundFileHasRootStream(file, name);
}

} // namespace

TEST(CompoundFile, FindsOnlyStreamsOfTheRootStorage)
{
    const QString root = QStringLiteral("Root Entry");
    const QString word = QStringLiteral("WordDocument");
    struct Case {
        const char *name;
        QByteArray bytes;
        bool holdsWordDocument;
    };
    // An entry gives name, type (5 root, 1 storage, 2 stream), left sibling, right sibling and
    // child, the links being positions in the list. In the sibling case the root's child is entry
    // 1, whose right link 2 leads to WordDocument. In the storage case only Inner points to entry
    // 2, so the stream is not the root's. In the loop, entries 1 and 2 point at each other, and
    // the search must still end.
    const Case cases[] = {
        {"the root's only stream", compoundFileWithRootStream(word), true},
        {"named in other letter case", compoundFileWithRootStream(QStringLiteral("WORDDOCUMENT")), true},
        {"a sibling in the root's tree",
         compoundFileBytes({{root, 5, none, none, 1}, {QStringLiteral("CompObj"), 2, none, 2}, {word, 2}}), true},
        {"in a storage below the root",
         compoundFileBytes({{root, 5, none, none, 1}, {QStringLiteral("Inner"), 1, none, none, 2}, {word, 2}}), false},
        {"a storage of that name", compoundFileBytes({{root, 5, none, none, 1}, {word, 1}}), false},
        {"the name only in a stream's bytes",
         compoundFileBytes({{root, 5, none, none, 1}, {QStringLiteral("Data"), 2}}, utf16(word)), false},
        {"siblings linked in a loop",
         compoundFileBytes({{root, 5, none, none, 1}, {QStringLiteral("Data"), 2, none, 2}, {QStringLiteral("Table"), 2, 1}}),
         false},
        {"cut short before its directory", compoundFileWithRootStream(word).left(1024), false},
        {"the signature alone", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(2048, '\0'), false},
        {"without the signature", QByteArray(1, 'x') + compoundFileWithRootStream(word).mid(1), false},
        {"empty", QByteArray(), false},
    };
    for (const Case &c : cases) {
        // Both overloads face the same expectation, so a difference between them fails one of the
        // two lines.
        EXPECT_EQ(compoundFileHasRootStream(c.bytes, word), c.holdsWordDocument) << c.name;
        EXPECT_EQ(fileHasRootStream(c.bytes, word), c.holdsWordDocument) << c.name;
    }
}

// Over the real-world documents the reader's way of asking (the bytes) and the .doc step's
// (the open file) give the same answers.
TEST(CompoundFile, BytesAndFileAgreeOnTheCorpus)
{
    FORMSIFT_NEEDS_CORPUS();
    int compoundFiles = 0;
    for (QDirIterator it(corpusFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // readAll leaves the file at its end, so the overload over the file has to seek for itself
        // before it reads.
        const QByteArray bytes = file.readAll();
        // Both overloads would refuse any other file at once, so counting those would make the
        // agreement look better tested than it is.
        if (!hasCompoundFileSignature(bytes))
            continue;
        ++compoundFiles;
        for (const QString &stream : {QStringLiteral("WordDocument"), QStringLiteral("EncryptedPackage")})
            EXPECT_EQ(compoundFileHasRootStream(bytes, stream), compoundFileHasRootStream(file, stream))
                << file.fileName().toStdString() << " " << stream.toStdString();
    }
    // Guards against a corpus without compound files, over which the loop would compare nothing.
    EXPECT_GT(compoundFiles, 0);
}

// How a root stream begins, read from its first sector: a regular one, one in the mini
// stream (below the 4096-byte cutoff), one shorter than asked; nothing for a stream that is
// missing or whose first sector lies beyond the file.
TEST(CompoundFile, ReadsTheBeginningOfARootStream)
{
    const QString root = QStringLiteral("Root Entry");
    const QString word = QStringLiteral("WordDocument");
    // Nine sectors of 512 bytes, placed from sector 2 on. The letters repeat every 26 bytes, so
    // the offsets the cases read begin differently: 0 with a, 128 with y, 512 with s and 576 with
    // e. A read from the wrong one of these places shows.
    QByteArray streams(4608, '\0');
    for (int i = 0; i < streams.size(); ++i)
        streams[i] = char('a' + i % 26);
    struct Case {
        const char *name;
        QByteArray bytes;
        // No value means the beginning could not be read, which differs from a stream that is
        // present but short.
        std::optional<QByteArray> head;
    };
    // The last two numbers of an entry are its first sector and its size. A size of 4096 is just
    // large enough for regular sectors, so sector 3 starts at byte 512 of streams. Smaller streams
    // count in mini sectors of 64 bytes inside the root's own stream: number 2 starts at 2 × 64 =
    // 128, and number 9 at 576, which is past the first 512-byte sector and so needs the root's
    // sector chain followed once.
    const Case cases[] = {
        {"a regular stream from sector 3", compoundFileBytes({{root, 5, none, none, 1}, {word, 2, none, none, none, 3, 4096}}, streams),
         streams.mid(512, 6)},
        {"a mini stream's third mini sector",
         compoundFileBytes({{root, 5, none, none, 1, 2, 640}, {word, 2, none, none, none, 2, 100}}, streams),
         streams.mid(128, 6)},
        {"a mini stream in the root chain's second sector",
         compoundFileBytes({{root, 5, none, none, 1, 2, 1280}, {word, 2, none, none, none, 9, 100}}, streams),
         streams.mid(512 + 64, 6)},
        {"shorter than asked", compoundFileBytes({{root, 5, none, none, 1, 2, 640}, {word, 2, none, none, none, 0, 4}}, streams),
         streams.left(4)},
        {"no such stream", compoundFileBytes({{root, 5, none, none, 1}, {QStringLiteral("Data"), 2, none, none, none, 3, 4096}}, streams),
         std::nullopt},
        {"its sector beyond the file", compoundFileBytes({{root, 5, none, none, 1}, {word, 2, none, none, none, 40, 4096}}, streams),
         std::nullopt},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        QFile file(folder.write(QStringLiteral("file"), c.bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Six bytes are asked for each time; the four-byte stream must give only its four and not
        // the bytes that follow it.
        EXPECT_EQ(compoundFileRootStreamHead(file, word, 6), c.head) << c.name;
    }
}

// A compound file cut short ends before a sector in use, of its allocation table or its
// directory; a whole one, one with bytes past its last sector, and bytes that only begin
// like one do not.
TEST(CompoundFile, TellsAFileCutShort)
{
    const auto put16 = [](QByteArray &bytes, int at, quint16 value) {
        bytes[at] = char(value & 0xFF);
        bytes[at + 1] = char(value >> 8);
    };
    const QByteArray whole = wordBinaryBytes();
    QByteArray version4Header = whole.left(512);
    put16(version4Header, 0x1A, 4);
    put16(version4Header, 0x1E, 12);
    QByteArray otherSectorSize = whole;
    put16(otherSectorSize, 0x1E, 7);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool endsEarly;
    };
    const Case cases[] = {
        {"whole", whole, false},
        {"whole, with bytes past its last sector", whole + QByteArray(100, 'x'), false},
        {"whole, its stream in the mini stream", wordBinaryBytes(0xA5EC, 0x1200, 2000), false},
        {"cut short before its directory", whole.left(1024), true},
        {"cut short in its stream", whole.left(3000), true},
        {"its last sector cut short", whole.left(whole.size() - 1), true},
        {"its header alone", whole.left(512), true},
        {"cut short in its header", whole.left(100), true},
        {"a version 4 header alone, sectors of 4096 bytes", version4Header + QByteArray(1000, '\0'), true},
        {"a sector size no version has", otherSectorSize.left(1024), false},
        {"the signature alone", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(2048, '\0'), false},
        {"no signature", QByteArray(1, 'x') + whole.mid(1, 1023), false},
        {"empty", QByteArray(), false},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        QFile file(folder.write(QStringLiteral("file"), c.bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(compoundFileEndsEarly(file), c.endsEarly) << c.name;
    }
}

// No document of the corpus is cut short but those broken on purpose; each of its compound
// files is when its second half is gone.
TEST(CompoundFile, NoCorpusDocumentIsCutShortUntilItIs)
{
    FORMSIFT_NEEDS_CORPUS();
    QFile manifest(corpusFolder() + "/MANIFEST.tsv");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
    int compoundFiles = 0;
    while (!manifest.atEnd()) {
        const QStringList fields = QString::fromUtf8(manifest.readLine()).trimmed().split('\t');
        if (fields.size() < 7)
            continue;
        QFile file(corpusFolder() + "/" + fields[0]);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (!hasCompoundFileSignature(bytes))
            continue;
        ++compoundFiles;
        if (!fields[6].contains("corrupt")) {
            EXPECT_FALSE(compoundFileEndsEarly(file)) << fields[0].toStdString();
        }
        TempFolder folder;
        QFile half(folder.write(QStringLiteral("half"), bytes.left(bytes.size() / 2)));
        ASSERT_TRUE(half.open(QIODevice::ReadOnly));
        EXPECT_TRUE(compoundFileEndsEarly(half)) << fields[0].toStdString();
    }
    EXPECT_GT(compoundFiles, 0);
}
