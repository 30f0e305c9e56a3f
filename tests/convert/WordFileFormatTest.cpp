/*
 * Checks that isWordDocumentFile decides from a file's bytes whether it is a Word document: first
 * over the doc/ rows of the corpus manifest, then over a table of built or altered contents. Each
 * ContentCase carries a function that makes its bytes while the test runs; the test writes them
 * under one fixed name and compares the answer with the case's flag. Since the name stays the
 * same, only the content can change the answer. The helpers supply corpus files, UTF-16 names,
 * repeatable noise and a flat XML package whose main content type can be chosen.
 */
#include "automation/WordFileFormat.h"

#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::TempFolder;

namespace {

const QString corpus = FORMSIFT_CORPUS_DIR;

// Throws when the file cannot be read, because an empty array would also be judged no Word
// document and the cases that expect false would pass without testing anything.
QByteArray corpusFile(const QString &name)
{
    QFile file(corpus + "/doc/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + name.toStdString());
    return file.readAll();
}

// Puts a zero byte after each char, which is little-endian UTF-16 for ASCII text only: "Wo"
// becomes 57 00 6F 00. A compound file's directory stores its names this way, so the result can be
// searched for there.
QByteArray utf16(const char *text)
{
    QByteArray bytes;
    for (const char *c = text; *c; ++c)
        bytes.append(*c).append('\0');
    return bytes;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failing case can be repeated.
    QRandomGenerator generator(6);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The %1 is the content type of the main part and the only thing that differs between the two flat
// package cases, so their opposite answers can come from nothing else.
const QByteArray flatPackage =
    "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>"
    "<pkg:package xmlns:pkg=\"http://schemas.microsoft.com/office/2006/xmlPackage\">"
    "<pkg:part pkg:name=\"/_rels/.rels\" pkg:contentType=\"application/vnd.openxmlformats-package.relationships+xml\">"
    "<pkg:xmlData><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/></pkg:xmlData>"
    "</pkg:part><pkg:part pkg:name=\"/word/document.xml\" pkg:contentType=\"%1\"><pkg:xmlData>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body/></w:document>"
    "</pkg:xmlData></pkg:part></pkg:package>";

QByteArray flatPackageWith(const char *mainContentType)
{
    return QString::fromUtf8(flatPackage).arg(mainContentType).toUtf8();
}

} // namespace

// Every legacy document of the corpus: the Word-made ones are Word documents by their
// content, the Word 2 file (no compound file) is not.
TEST(WordFileFormat, KnowsTheCorpusDocumentsByTheirContent)
{
    QFile manifest(corpus + "/MANIFEST.tsv");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!manifest.atEnd()) {
        // trimmed() takes tabs off the ends as well as the line break, so a row that ends in empty
        // fields splits into fewer of them.
        const QStringList fields = QString::fromUtf8(manifest.readLine()).trimmed().split('\t');
        // The size is tested first, which keeps fields[0] and fields[6] in range for short or
        // blank lines.
        if (fields.size() < 7 || !fields[0].startsWith("doc/"))
            continue;
        const QString &notes = fields[6];
        // The expected answer comes from the wording of the notes: a doc/ row with none of these
        // three phrases is expected to be refused.
        const bool wordMade = notes.contains("Word 97-2003 binary") || notes.contains("Word 6/95 binary")
            || notes.contains("Word 2003 XML");
        EXPECT_EQ(isWordDocumentFile(corpus + "/" + fields[0]), wordMade) << fields[0].toStdString();
        ++checked;
    }
    // Without this, a manifest with no matching row would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

struct ContentCase {
    const char *name;
    // A function and not the bytes themselves, so that corpus reads and scratch files happen
    // inside the test that needs them, where an exception fails that one case.
    std::function<QByteArray()> content;
    bool word;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ContentCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ContentCase &c, std::ostream *out)
{
    *out << c.name;
}

class WordFileContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(WordFileContent, DecidesByContentNotByName)
{
    TempFolder folder;
    EXPECT_EQ(isWordDocumentFile(folder.write("file.doc", GetParam().content())), GetParam().word);
}

// The lambda at the end turns each name into part of a test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Contents, WordFileContent,
    ::testing::Values(
        ContentCase{"Rtf", [] { return QByteArray("{\\rtf1\\ansi Hello}"); }, true},
        ContentCase{"WordXml",
                    [] {
                        // The UTF-8 byte order mark comes first, so the XML declaration does not
                        // start at byte 0.
                        return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>"
                                          "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">"
                                          "<w:body/></w:wordDocument>");
                    },
                    true},
        ContentCase{"WordXmlInUtf16",
                    [] {
                        const QString xml = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><w:wordDocument "
                                            "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"/>";
                        // size() counts 16-bit units, hence the doubling. The mark FF FE announces
                        // little-endian text, which matches utf16() on a little-endian machine.
                        return QByteArray("\xFF\xFE")
                            + QByteArray(reinterpret_cast<const char *>(xml.utf16()), xml.size() * 2);
                    },
                    true},
        ContentCase{"WordXmlRootInAnotherNamespace",
                    [] { return QByteArray("<w:wordDocument xmlns:w=\"urn:other\"/>"); }, false},
        ContentCase{"FlatPackageOfAWordDocument",
                    [] {
                        return flatPackageWith("application/vnd.openxmlformats-officedocument.wordprocessingml."
                                               "document.main+xml");
                    },
                    true},
        ContentCase{"FlatPackageOfAWorkbook",
                    [] {
                        return flatPackageWith("application/vnd.openxmlformats-officedocument.spreadsheetml."
                                               "sheet.main+xml");
                    },
                    false},
        ContentCase{"OtherXml", [] { return QByteArray("<?xml version=\"1.0\"?><html><body/></html>"); }, false},
        ContentCase{"PlainText", [] { return QByteArray("Name\tAge\n张三\t30\n"); }, false},
        ContentCase{"Empty", [] { return QByteArray(); }, false},
        ContentCase{"RandomBytes", [] { return randomBytes(4096); }, false},
        ContentCase{"CompoundFileSignatureOnly",
                    [] { return QByteArray::fromHex("d0cf11e0a1b11ae1") + randomBytes(4096); }, false},
        ContentCase{"CompoundFileWithoutWordDocumentStream",
                    [] {
                        // Both names have 12 characters, 24 bytes, so the replacement shifts no
                        // offset and the file stays a well-formed compound file that merely lacks
                        // the stream.
                        return corpusFile("poi__simple-table.doc")
                            .replace(utf16("WordDocument"), utf16("WordDocumenX"));
                    },
                    false},
        ContentCase{"CompoundFileCutShort", [] { return corpusFile("poi__simple-table.doc").left(1024); }, false},
        ContentCase{"Docx",
                    [] {
                        // A zipped .docx is expected to be refused here, although the flat XML
                        // form of a Word document is accepted.
                        TempFolder scratch;
                        QFile docx(test::writeDocx(scratch.file("a.docx"), test::para("x")));
                        docx.open(QIODevice::ReadOnly);
                        return docx.readAll();
                    },
                    false}),
    [](const ::testing::TestParamInfo<ContentCase> &info) { return std::string(info.param.name); });
