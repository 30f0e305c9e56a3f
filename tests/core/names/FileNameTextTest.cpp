#include "core/names/FileNameText.h"
#include "core/names/FolderListing.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace formsift;

namespace {

struct NameCase {
    const char *what;
    QByteArray bytes;
    // Valid UTF-8 stays as it is; each byte of a broken sequence appears as \x and two upper-case
    // hex digits.
    QString readable;
};

// Several entries look like UTF-8 but are not allowed: C0 AF is a two-byte form of "/", ED B2 80
// would be the lone surrogate U+DC80, and F4 90 80 80 would be U+110000, one past the last code
// point. Decoding any of them leniently would lose the original bytes.
const NameCase nameCases[] = {
    {"UTF-8", QByteArray("报名表_张伟.docx"), QString::fromUtf8("报名表_张伟.docx")},
    {"GBK", QByteArray("\xb1\xa8\xc3\xfb.docx"), QStringLiteral("\\xB1\\xA8\\xC3\\xFB.docx")},
    {"GBK beside UTF-8", QByteArray("\xd5\xc5\xc8\xfd_") + QByteArray("张三.docx"),
     QStringLiteral("\\xD5\\xC5\\xC8\\xFD_") + QString::fromUtf8("张三.docx")},
    {"a sequence cut off", QByteArray("\xe5\xbc.docx"), QStringLiteral("\\xE5\\xBC.docx")},
    {"an overlong slash", QByteArray("\xc0\xaf.docx"), QStringLiteral("\\xC0\\xAF.docx")},
    {"an encoded surrogate", QByteArray("\xed\xb2\x80.docx"), QStringLiteral("\\xED\\xB2\\x80.docx")},
    {"beyond U+10FFFF", QByteArray("\xf4\x90\x80\x80.docx"), QStringLiteral("\\xF4\\x90\\x80\\x80.docx")},
    {"a character beyond the BMP", QByteArray("\xf0\x9f\x93\x84.docx"), QString::fromUtf8("\xf0\x9f\x93\x84.docx")},
    {"Latin-1", QByteArray("Jos\xe9.docx"), QStringLiteral("Jos\\xE9.docx")},
};

class FileNames : public ::testing::TestWithParam<NameCase> {
protected:
    void SetUp() override { useByteExactFileNames(); }
};

} // namespace

// Every name comes back as its own bytes and reads as UTF-8 where it is UTF-8.
TEST_P(FileNames, ComeBackAsTheirBytesAndReadWithTheBrokenBytesShown)
{
    const NameCase &c = GetParam();
    const QString name = QFile::decodeName(c.bytes);
    // Encoding must undo decoding exactly, or a listed file could not be opened again.
    EXPECT_EQ(QFile::encodeName(name), c.bytes);
    EXPECT_EQ(readableText(name), c.readable);
    EXPECT_EQ(readableUtf8Codec()->fromUnicode(name), c.readable.toUtf8());
}

// Listed, opened and renamed under its own bytes, through Qt as through the system.
TEST_P(FileNames, AreListedAndOpenedUnderTheirOwnBytes)
{
    const NameCase &c = GetParam();
    test::TempFolder folder;
    const QByteArray native = QFile::encodeName(folder.path()) + "/" + c.bytes;
    // The file is made by the system call and not through Qt, so the name on disk is right even if
    // the conversion under test is wrong. O_EXCL refuses a file that already exists.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "form", 4), 4);
    ::close(fd);

    const QStringList listed = listFolder(folder.path(), QStringLiteral("*.docx"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(QFile::encodeName(listed.first()), native);
    QFile file(listed.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("form"));
    EXPECT_TRUE(QFile::rename(listed.first(), listed.first() + QStringLiteral(".bak")));
    // Asks the system, since Qt could agree with itself about a wrongly encoded name.
    EXPECT_EQ(::access((native + ".bak").constData(), F_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, FileNames, ::testing::ValuesIn(nameCases),
                         [](const auto &test) {
                             std::string name;
                             for (const char c : std::string(test.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A name whose last bytes begin a character that never comes (GBK "报名表" ends in 0xED, the
// lead of a three-byte UTF-8 sequence) is still a whole name: Qt lists it, as a file and as a
// folder, and removes it with the folder that holds it.
TEST(FileNameCodec, ListsAndRemovesANameThatEndsInTheFirstBytesOfACharacter)
{
    useByteExactFileNames();
    for (const QByteArray &bytes : {QByteArray("\xb1\xa8\xc3\xfb\xb1\xed"), QByteArray("\xe5\xbc")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        QTemporaryDir holder;
        const QByteArray native = QFile::encodeName(holder.path());
        ASSERT_EQ(::mkdir((native + "/" + bytes).constData(), 0755), 0);
        const int fd = ::open((native + "/" + bytes + "/" + bytes).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);

        const QStringList listed = QDir(holder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(QFile::encodeName(listed.first()), bytes);
        EXPECT_EQ(QDir(holder.path() + "/" + listed.first()).entryList(QDir::Files).size(), 1);
        EXPECT_TRUE(holder.remove());
        EXPECT_NE(::access(native.constData(), F_OK), 0);
    }
}

// A stream that receives a name in pieces keeps a character split between two of them.
TEST(FileNameCodec, KeepsACharacterSplitBetweenTwoPieces)
{
    useByteExactFileNames();
    const QByteArray bytes("张\xb1");
    // The decoder takes the locale codec as it stands now, which is why the byte-exact names are
    // set up first.
    QTextDecoder decoder(QTextCodec::codecForLocale());
    // The bytes are E5 BC A0 B1. The first piece ends after E5 BC, which the decoder must hold
    // back and not report as broken; A0 then completes the character, and B1 alone is invalid.
    QString text = decoder.toUnicode(bytes.constData(), 2);
    text += decoder.toUnicode(bytes.constData() + 2, bytes.size() - 2);
    EXPECT_EQ(readableText(text), QString::fromUtf8("张") + QStringLiteral("\\xB1"));
}

TEST(ReadableText, ShowsOtherUnpairedSurrogatesByTheirNumber)
{
    // Two high surrogates without a partner, one followed by a letter and one at the very end of
    // the text.
    const QString lone = QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDBFF);
    EXPECT_EQ(readableText(lone), QStringLiteral("\\uD800a\\uDBFF"));
}
