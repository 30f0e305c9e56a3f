// Files that do not open as a .docx package, or whose zip the reader refuses: missing,
// not a regular file, not a zip, damaged, encrypted, a legacy Word file, or built past the
// read budget.
#include "BadInput.h"
#include "document/DocumentError.h"
#include "support/CompoundFileBytes.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <zip.h>

namespace formsift::test {
namespace {

// The zip with the uncompressed size of one entry rewritten, in its local header and in
// the central directory, as a crafted file would declare it.
QByteArray withDeclaredSize(QByteArray zip, const QByteArray &entryName, quint32 size)
{
    // The local header and the central directory record hold the same fields at different offsets:
    // the name length at 26 or 28, the name at 30 or 46, the uncompressed size at 22 or 24. Both
    // copies are changed so that they agree, whichever of them a reader takes.
    for (const auto &[signature, nameLengthAt, nameAt, sizeAt] :
         {std::tuple<QByteArray, int, int, int>{QByteArray("PK\x03\x04", 4), 26, 30, 22},
          std::tuple<QByteArray, int, int, int>{QByteArray("PK\x01\x02", 4), 28, 46, 24}}) {
        // This is a plain byte search, not a walk from record to record, so the name comparison
        // below is what ties a hit to the wanted entry. Each step moves 4 bytes on, past the
        // signature just found.
        for (int at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            const int nameLength = qFromLittleEndian<quint16>(zip.constData() + at + nameLengthAt);
            if (zip.mid(at + nameAt, nameLength) == entryName)
                qToLittleEndian<quint32>(size, zip.data() + at + sizeAt);
        }
    }
    // The zip came in by value, so the caller's bytes keep the true size. With no entry of that
    // name, the result equals the input.
    return zip;
}

// The zip with some bytes in the middle of one entry's compressed data overwritten.
QByteArray withDamagedData(QByteArray zip, const QByteArray &entryName)
{
    // Local headers alone are searched, because the compressed data follows them. The sizes and
    // CRC stay as they were, so the damage shows when the data is decompressed or checked, not
    // when the zip is opened.
    const QByteArray local("PK\x03\x04", 4);
    for (int at = zip.indexOf(local); at >= 0; at = zip.indexOf(local, at + 4)) {
        const int nameLength = qFromLittleEndian<quint16>(zip.constData() + at + 26);
        const int extraLength = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        // The length comes from the local header. If it is zero there, the loop below changes
        // nothing.
        const quint32 compressedSize = qFromLittleEndian<quint32>(zip.constData() + at + 18);
        if (zip.mid(at + 30, nameLength) != entryName)
            continue;
        // The data follows the 30 fixed bytes, the name and the extra field. For
        // "word/document.xml", 17 bytes long, with no extra field, it starts 47 bytes after the
        // signature.
        const int data = at + 30 + nameLength + extraLength;
        // At most 16 bytes are changed, from one third in: of 90 compressed bytes, those at 30 to
        // 45. XOR with a non-zero value changes each byte it touches, where writing a fixed value
        // could leave some as they were.
        for (quint32 i = compressedSize / 3; i < compressedSize / 3 + 16 && i < compressedSize; ++i)
            zip[data + int(i)] = char(zip[data + int(i)] ^ 0x5A);
    }
    return zip;
}

// The zip with its end record declaring this many entries: in its zip64 form when the
// classic record cannot hold the number. The zip must end in its classic record.
QByteArray withDeclaredEntryCount(QByteArray zip, quint64 count)
{
    // An end record without a comment is 22 bytes long. A trailing comment would put other bytes
    // here, and the signature check then throws instead of letting the wrong bytes be patched.
    const int end = zip.size() - 22;
    if (zip.mid(end, 4) != QByteArray("PK\x05\x06", 4))
        throw std::runtime_error("the zip does not end in its end record");
    // In the 16-bit count 0xFFFF is the mark for "see the zip64 record", so the classic form holds
    // up to 0xFFFE. A count of 10001 goes this way and 2^40 goes below. Offsets 8 and 10 are the
    // entries on this disk and in total, which must agree in a one-disk zip.
    if (count < 0xFFFF) {
        qToLittleEndian<quint16>(quint16(count), zip.data() + end + 8);
        qToLittleEndian<quint16>(quint16(count), zip.data() + end + 10);
        return zip;
    }
    // A 56-byte zip64 end record with its 20-byte locator behind it. Zeroing the buffer leaves the
    // disk numbers, which are not written below, at zero.
    char zip64[56 + 20] = {};
    char *record = zip64;
    std::memcpy(record, "PK\x06\x06", 4);
    // The record's size field leaves out the signature and itself: 56 - 4 - 8 = 44.
    qToLittleEndian<quint64>(44, record + 4);
    qToLittleEndian<quint16>(45, record + 12);
    qToLittleEndian<quint16>(45, record + 14);
    qToLittleEndian<quint64>(count, record + 24);
    qToLittleEndian<quint64>(count, record + 32);
    // The directory's size and offset are widened from the classic record. They stay right after
    // the insertion, because the new bytes go in behind the directory.
    qToLittleEndian<quint64>(qFromLittleEndian<quint32>(zip.constData() + end + 12), record + 40);
    qToLittleEndian<quint64>(qFromLittleEndian<quint32>(zip.constData() + end + 16), record + 48);
    char *locator = record + 56;
    std::memcpy(locator, "PK\x06\x07", 4);
    // The locator holds the position of the zip64 record, which is where the classic record starts
    // until the insertion moves it back.
    qToLittleEndian<quint64>(quint64(end), locator + 8);
    qToLittleEndian<quint32>(1, locator + 16);
    // The length is passed because the block contains zero bytes. After this, end points at the
    // zip64 record, so the classic record has to be found again from the new size.
    zip.insert(end, zip64, int(sizeof zip64));
    qToLittleEndian<quint16>(0xFFFF, zip.data() + zip.size() - 22 + 8);
    qToLittleEndian<quint16>(0xFFFF, zip.data() + zip.size() - 22 + 10);
    return zip;
}

} // namespace

// Each entry pairs a function that makes the file, run inside the test with that test's own
// folder, with a fragment the error's reason must contain. The name becomes part of the test's
// name, so it must be unique and hold no spaces or punctuation.
std::vector<BadInput> packageFailures()
{
    return {
        {"MissingFile", [](const TempFolder &folder) { return folder.file(QStringLiteral("absent.docx")); },
         QStringLiteral("文件不存在")},
        {"SymbolicLinkLoop",
         [](const TempFolder &folder) {
             // Each link names the other, so following either one reaches no file. The first can
             // be made before its target exists, since a symbolic link only stores a path. Failure
             // throws because gtest's ASSERT macros need a function returning void.
             const QString path = folder.file(QStringLiteral("loop.docx"));
             if (!QFile::link(folder.file(QStringLiteral("back.docx")), path)
                 || !QFile::link(path, folder.file(QStringLiteral("back.docx"))))
                 throw std::runtime_error("cannot make the links");
             return path;
         },
         QStringLiteral("符号链接循环")},
        {"PathThroughAFile",
         [](const TempFolder &folder) { return folder.write(QStringLiteral("plain"), "x") + QStringLiteral("/a.docx"); },
         QStringLiteral("不是文件夹")},
        {"NameTooLong", [](const TempFolder &folder) { return folder.file(QString(300, QLatin1Char('n')) + ".docx"); },
         QStringLiteral("文件名过长")},
        {"Folder",
         [](const TempFolder &folder) {
             // The folder has a .docx name too, so the name gives no hint that it is not a file.
             QDir(folder.path()).mkdir(QStringLiteral("folder.docx"));
             return folder.file(QStringLiteral("folder.docx"));
         },
         QStringLiteral("文件夹")},
        {"EmptyFile", bytesFile([] { return QByteArray(); }), QStringLiteral("空的")},
        {"NotAZip", bytesFile([] { return QByteArray("Dear customer,\nthis is plain text.\n"); }), QStringLiteral("不是 zip")},
        {"TruncatedZip", bytesFile([] { const QByteArray zip = docxBytes(docxParts(table({row({"x"})}))); return zip.left(zip.size() / 2); }),
         QStringLiteral("损坏或不完整")},
        {"EncryptedDocument", bytesFile([] { return compoundFileWithRootStream("EncryptedPackage"); }), QStringLiteral("加密")},
        {"LegacyWordDocument", bytesFile([] { return compoundFileWithRootStream("WordDocument"); }), QStringLiteral("Word 97-2003")},
        {"DeclaredSizeOfABomb",
         bytesFile([] { return withDeclaredSize(docxBytes(docxParts(table({row({"x"})}))), "word/document.xml", 300u << 20); }),
         QStringLiteral("48 MiB")},
        {"DamagedCompressedData",
         bytesFile([] {
             return withDamagedData(docxBytes(docxParts(table({row({QString(4000, QLatin1Char('x'))})}))), "word/document.xml");
         }),
         QStringLiteral("无法解压")},
        {"EndRecordDeclaresEntriesPastTheBudget",
         bytesFile([] { return withDeclaredEntryCount(docxBytes(docxParts(table({row({"x"})}))), 10001); }),
         QStringLiteral("10001 个文件，超过 10000 个")},
        {"Zip64EndRecordDeclaresEntriesPastTheBudget",
         bytesFile([] { return withDeclaredEntryCount(docxBytes(docxParts(table({row({"x"})}))), quint64(1) << 40); }),
         QStringLiteral("1099511627776 个文件，超过 10000 个")},
    };
}

namespace {

// A zip entry of zero bytes made as libzip compresses it, so that a large one costs no memory.
struct Zeros {
    // How many zero bytes the source delivers in all. offset counts those handed out since the
    // last open and stays between 0 and size.
    zip_uint64_t size;
    zip_uint64_t offset = 0;
};

// libzip calls this for each step of reading the source, with state pointing to the Zeros given to
// zip_source_function. The result is a byte count or 0 for success, and -1 for failure.
zip_int64_t readZeros(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *zeros = static_cast<Zeros *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Starting again at zero lets the source be opened more than once and deliver its full
        // length each time.
        zeros->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // The last read is cut to what remains, and once offset equals size the count is 0, which
        // libzip takes as the end of the data.
        const zip_uint64_t count = std::min(length, zeros->size - zeros->offset);
        std::memset(data, 0, count);
        zeros->offset += count;
        return zip_int64_t(count);
    }
    case ZIP_SOURCE_STAT: {
        // The valid flags tell libzip which fields to believe, so the size is the one thing
        // claimed here.
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->size = zeros->size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    // libzip expects two ints, its own error code and the system's. Two zeros mean no error.
    case ZIP_SOURCE_ERROR:
        std::memset(data, 0, 2 * sizeof(int));
        return 2 * sizeof(int);
    // Nothing is released here, because the Zeros belongs to the test that made it.
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    // libzip asks which commands it may use. The list ends with -1, and seeking is not in it, so
    // the source is read front to back.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// The headers declare 4096 bytes while the entry inflates to more than 48 MiB, so a check of the
// declared size alone would let it through. The error has to come from counting the output.
TEST(BadFile, BombWhoseDeclaredSizeLiesIsStoppedByWhatComesOut)
{
    const TempFolder folder;
    const QString built = folder.file(QStringLiteral("built.docx"));
    // The document part is taken out so that the large entry can have its name. zip_file_add
    // without an overwrite flag fails on a name already in use.
    PackageParts parts = docxParts("");
    parts.erase("word/document.xml");
    writePackage(built, parts);

    int openError = 0;
    zip_t *archive = zip_open(built.toUtf8().constData(), 0, &openError);
    ASSERT_TRUE(archive);
    // The size is 50,331,648 + 4,096 = 50,335,744 bytes, just past 48 MiB. The object must outlive
    // zip_close, which is when libzip pulls the bytes.
    Zeros zeros{(zip_uint64_t(48) << 20) + 4096};
    zip_source_t *source = zip_source_function(archive, readZeros, &zeros);
    const zip_int64_t entry = zip_file_add(archive, "word/document.xml", source, 0);
    ASSERT_GE(entry, 0);
    zip_set_file_compression(archive, zip_uint64_t(entry), ZIP_CM_DEFLATE, 1);
    // Closing writes the archive to disk, so it must come before the file is read back and its
    // declared size is changed.
    ASSERT_EQ(zip_close(archive), 0);

    const QString path = folder.write(QStringLiteral("bomb.docx"), withDeclaredSize(fileBytes(built), "word/document.xml", 4096));
    try {
        readTableRows(path);
        FAIL() << "read without error";
    } catch (const DocumentError &error) {
        EXPECT_TRUE(error.reason().contains(QStringLiteral("48 MiB"))) << error.reason().toStdString();
    }
}

// Appends value in size (at most 4) bytes, least significant first.
void appendLittleEndian(QByteArray &bytes, quint32 value, int size)
{
    // With size 2, the value 0x0102 is appended as 02 01. The size limit of 4 keeps the largest
    // shift at 24 bits.
    for (int i = 0; i < size; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

// The zip with count empty files stored after its own, made byte by byte, which is quick
// where a zip library checks each new name against all the others. The zip must end in
// its classic end record.
QByteArray withEmptyFiles(const QByteArray &zip, int count)
{
    const int end = zip.size() - 22;
    const quint32 directorySize = qFromLittleEndian<quint32>(zip.constData() + end + 12);
    const quint32 directoryOffset = qFromLittleEndian<quint32>(zip.constData() + end + 16);
    QByteArray localHeaders;
    QByteArray directoryEntries;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "customXml/empty" + QByteArray::number(i) + ".xml";
        // The new local headers start where the old directory did, so the first one's offset is
        // directoryOffset. It is taken before the header is appended, while the buffer's size
        // still marks its start.
        const quint32 offset = directoryOffset + quint32(localHeaders.size());
        localHeaders += QByteArray("PK\x03\x04", 4);
        appendLittleEndian(localHeaders, 20, 2); // version needed
        // Zeros are the true values for an empty stored file: method 0, no bytes, and a CRC of 0.
        localHeaders += QByteArray(2 + 2 + 2 + 2 + 4 + 4 + 4, '\0'); // flags, stored, time, date, CRC, sizes
        appendLittleEndian(localHeaders, quint32(name.size()), 2);
        localHeaders += QByteArray(2, '\0'); // extra field
        localHeaders += name;
        directoryEntries += QByteArray("PK\x01\x02", 4);
        appendLittleEndian(directoryEntries, 20, 2); // version made by
        appendLittleEndian(directoryEntries, 20, 2); // version needed
        directoryEntries += QByteArray(2 + 2 + 2 + 2 + 4 + 4 + 4, '\0');
        appendLittleEndian(directoryEntries, quint32(name.size()), 2);
        directoryEntries += QByteArray(2 + 2 + 2 + 2 + 4, '\0'); // extra, comment, disk, attributes
        appendLittleEndian(directoryEntries, offset, 4);
        directoryEntries += name;
    }
    QByteArray endRecord = zip.mid(end);
    // The count is a 16-bit field, so the total must stay below 0xFFFF. The test below goes up to
    // 10001.
    const quint16 entries = quint16(qFromLittleEndian<quint16>(endRecord.constData() + 10) + count);
    qToLittleEndian<quint16>(entries, endRecord.data() + 8);
    qToLittleEndian<quint16>(entries, endRecord.data() + 10);
    qToLittleEndian<quint32>(directorySize + quint32(directoryEntries.size()), endRecord.data() + 12);
    qToLittleEndian<quint32>(directoryOffset + quint32(localHeaders.size()), endRecord.data() + 16);
    // The order is the old files, the new headers, the old directory, the new directory entries,
    // then the end record. The old files stay at the front, so the offsets in their directory
    // entries still hold.
    return zip.left(int(directoryOffset)) + localHeaders + zip.mid(int(directoryOffset), int(directorySize))
           + directoryEntries + endRecord;
}

// Both sides of the limit are tested: filled up to 10000 entries the package must still give its
// one row, and with one more it must be refused. The package's own parts are subtracted first, so
// the totals are exact.
TEST(BadFile, PackageOfManyTinyEntriesReadsUpToTheBudget)
{
    const TempFolder folder;
    const PackageParts parts = docxParts(table({row({"x"})}));
    const QByteArray zip = docxBytes(parts);
    const int own = int(parts.size());
    const TableRows rows = readTableRows(folder.write(QStringLiteral("at.docx"), withEmptyFiles(zip, 10000 - own)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, QStringLiteral("x"));
    try {
        readTableRows(folder.write(QStringLiteral("past.docx"), withEmptyFiles(zip, 10001 - own)));
        FAIL() << "read without error";
    } catch (const DocumentError &error) {
        EXPECT_TRUE(error.reason().contains(QStringLiteral("10001 个文件"))) << error.reason().toStdString();
    }
}

// Something other than a regular file under a document's name: read without waiting on it.
struct SpecialFile {
    const char *name;
    // Creates the special file at the path. It returns void so that the makers can use ASSERT
    // macros.
    std::function<void(const QString &path)> make;
    QString reasonHolds;
};

// gtest finds this by argument type and shows the name in failure output, where it would otherwise
// dump the object's bytes.
void PrintTo(const SpecialFile &c, std::ostream *os)
{
    *os << c.name;
}

// Binding creates the socket's entry in the file system, and closing the descriptor leaves that
// entry in place for the reader to meet.
void bindSocket(const QString &path)
{
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less, so that the zeroed address keeps a zero byte after the path. This also limits
    // how long the temporary folder's path may be.
    ASSERT_LT(std::size_t(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    ::close(listener);
}

// Opening a named pipe for reading normally blocks until a writer comes, which makes it the case
// that can hang. The device is reached through a link, so its kind shows only once the link is
// followed.
const SpecialFile specialFiles[] = {
    {"NamedPipe", [](const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     QStringLiteral("命名管道")},
    {"Socket", bindSocket, QStringLiteral("套接字")},
    {"LinkToADevice", [](const QString &path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path)); },
     QStringLiteral("字符设备")},
};

class NotARegularFile : public testing::TestWithParam<SpecialFile> {};

TEST_P(NotARegularFile, IsRefusedWithoutWaitingOnIt)
{
    const TempFolder folder;
    const QString path = folder.file(QStringLiteral("s.docx"));
    GetParam().make(path);
    // The read runs on its own thread so that a hang can be noticed. No error gives an empty
    // string, which then fails the check that the message starts with the path.
    auto reading = std::async(std::launch::async, [path]() -> QString {
        try {
            readTableRows(path);
        } catch (const DocumentError &error) {
            return error.message();
        }
        return QString();
    });
    // The future of std::async waits for its thread when destroyed, so leaving the test with the
    // reader still blocked would hang the whole run. That is why the reader is released before
    // FAIL returns.
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Open the other end of a pipe, so that the reader waiting on it comes back.
        ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        FAIL() << "the reader waited on " << GetParam().name;
    }
    const QString message = reading.get();
    EXPECT_TRUE(message.startsWith(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(GetParam().reasonHolds)) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, testing::ValuesIn(specialFiles),
                         [](const testing::TestParamInfo<SpecialFile> &test) { return std::string(test.param.name); });

} // namespace
} // namespace formsift::test
