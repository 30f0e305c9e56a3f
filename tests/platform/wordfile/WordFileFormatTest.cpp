/*
 * Checks that wordFileKind(), isWordDocumentFile() and isPasswordProtected() judge a file by its
 * bytes. Small builders make RTF, XML, package, web page and compound file contents in memory, and
 * other contents come from a corpus folder. Built contents are written as "file.doc" whatever they
 * hold, so the name gives no hint of the expected answer. Tests that read the corpus go through
 * FORMSIFT_NEEDS_CORPUS() first. Many cases come in near pairs that differ in a single mark, which
 * shows what the decision rests on.
 */
#include "platform/wordfile/WordFileFormat.h"

#include "support/CompoundFileBytes.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace formsift;
using formsift::test::TempFolder;

namespace {

const QString corpus = FORMSIFT_CORPUS_DIR;

QByteArray corpusFile(const QString &name)
{
    QFile file(corpus + "/doc/" + name);
    // Throws rather than returning empty bytes: empty content is judged None, so a corpus case
    // that expects None would pass without having tested its file.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + name.toStdString());
    return file.readAll();
}

// Puts a zero byte after each character, which is little-endian UTF-16 for ASCII text only.
// "WordDocument" becomes 24 bytes, the form in which a compound file's directory holds its stream
// names.
QByteArray utf16(const char *text)
{
    QByteArray bytes;
    for (const char *c = text; *c; ++c)
        bytes.append(*c).append('\0');
    return bytes;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Each call starts
// the generator anew, so a shorter result is the beginning of a longer one.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(6);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A whole package as one XML file, with a pkg:part element for each part. flatPackageWith() puts
// the main part's content type in place of %1.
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

// A .docx package whose main part has the given content type.
QByteArray packageWith(const char *mainContentType)
{
    TempFolder scratch;
    const QString plain = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
    test::PackageParts parts = test::docxParts(test::para("x"));
    // Relies on docxParts() declaring exactly the type in plain. If it did not, nothing would be
    // replaced and the package would remain an ordinary .docx; the cases built here all expect
    // None and so would fail.
    parts["[Content_Types].xml"] = QString::fromUtf8(parts["[Content_Types].xml"]).replace(plain, mainContentType).toUtf8();
    test::writePackage(scratch.file("a.docx"), parts);
    QFile docx(scratch.file("a.docx"));
    docx.open(QIODevice::ReadOnly);
    return docx.readAll();
}

// The head of a web page as Word saves one, with the given marks.
QByteArray webPage(const QByteArray &htmlAttributes, const QByteArray &headLines)
{
    return "<html" + htmlAttributes + ">\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
        + headLines + "\r\n<title>表</title>\r\n</head>\r\n<body lang=ZH-CN><table><tr><td>姓名</td></tr></table></body></html>\r\n";
}

// Starts with a space because webPage() puts it directly after "<html".
const QByteArray wordNamespaces = " xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                                  " xmlns:w=\"urn:schemas-microsoft-com:office:word\"";
// Also placed where it must not count: after the end of a page, in a text part of a web archive
// and in a plain mail.
const QByteArray wordProgId = "<meta name=ProgId content=Word.Document>";

// A page as Word saves it "filtered": no program id, no Word namespace, but Word's styles.
QByteArray filteredWebPage(const QByteArray &headLines, const QByteArray &body)
{
    return "<html>\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n" + headLines
        + "\r\n</head>\r\n<body lang=ZH-CN>\r\n" + body + "\r\n</body>\r\n</html>\r\n";
}

// Goes into the head, while filteredWordBody carries the class names in the body. The cases use
// them together and apart, since either one alone must be enough.
const QByteArray filteredWordStyles = "<meta name=Generator content=\"Microsoft Word 15 (filtered)\">\r\n<style>\r\n"
                                      "p.MsoNormal, li.MsoNormal {margin:0cm;}\r\n@page WordSection1 {size:595.3pt 841.9pt;}\r\n"
                                      "div.WordSection1 {page:WordSection1;}\r\n</style>";
const QByteArray filteredWordBody = "<div class=WordSection1>\r\n<p class=MsoNormal>姓名</p>\r\n</div>";

// A single-file web page: the HTML part quoted-printable, as Word writes it.
QByteArray webArchive(const QByteArray &html)
{
    // The equals signs must be encoded before the soft line break goes in. In the other order the
    // break's own "=" would become "=3D" and the break would turn into text. Afterwards
    // "schemas-microsoft" is split over two lines, so the namespace can be found only once the
    // part has been decoded.
    QByteArray encoded = html;
    encoded.replace("=", "=3D");
    // A soft line break inside a mark.
    encoded.replace("schemas-microsoft", "schemas-=\r\nmicrosoft");
    // In the body each delimiter is the boundary with two more hyphens in front, hence six instead
    // of four; the closing one also ends in two hyphens.
    return "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_NextPart_01\"\r\n\r\n"
           "This document is a Single File Web Page.\r\n\r\n------=_NextPart_01\r\n"
           "Content-Location: file:///C:/form.htm\r\nContent-Transfer-Encoding: quoted-printable\r\n"
           "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n"
        + encoded + "\r\n------=_NextPart_01--\r\n";
}

} // namespace

// Every legacy document of the corpus: the Word-made ones are Word documents by their
// content, the Word 2 file (no compound file) is not.
TEST(WordFileFormat, KnowsTheCorpusDocumentsByTheirContent)
{
    FORMSIFT_NEEDS_CORPUS();
    QFile manifest(corpus + "/MANIFEST.tsv");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!manifest.atEnd()) {
        const QStringList fields = QString::fromUtf8(manifest.readLine()).trimmed().split('\t');
        // The notes are the seventh field, so a shorter line is passed over, as is an entry
        // outside doc/.
        if (fields.size() < 7 || !fields[0].startsWith("doc/"))
            continue;
        const QString &notes = fields[6];
        // The expected answer comes from the wording of the notes, so a new manifest entry for a
        // Word document needs one of these four phrases. Word for Windows 2 files count as Word
        // documents here too.
        const bool wordMade = notes.contains("Word 97-2003 binary") || notes.contains("Word 6/95 binary")
            || notes.contains("Word for Windows 2 binary") || notes.contains("Word 2003 XML");
        EXPECT_EQ(isWordDocumentFile(corpus + "/" + fields[0]), wordMade) << fields[0].toStdString();
        ++checked;
    }
    // Without this a manifest with no matching line would pass unchecked.
    EXPECT_GT(checked, 0);
}

// A document that opens only with its password, whatever its name says: marked so in its file
// information block (Word 97-2003 and Word 6.0/95), or an encrypted .docx.
TEST(WordFileFormat, TellsADocumentThatNeedsItsPassword)
{
    struct Case {
        const char *name;
        QByteArray content;
        bool protectedByPassword;
    };
    // For wordBinaryBytes() the marked and unmarked cases differ in the bit 0x0100: 0x1300 and
    // 0x0100 have it, 0x1200 does not. The bit counts only together with one of Word's magic
    // numbers, so 0x1234 with the same bit is not protected. The 2000 bytes lie below the 4096
    // from which a compound file keeps a stream in ordinary sectors.
    const Case cases[] = {
        {"Word 97 marked encrypted", formsift::test::wordBinaryBytes(0xA5EC, 0x1300, 4096), true},
        {"Word 97 not marked", formsift::test::wordBinaryBytes(0xA5EC, 0x1200, 4096), false},
        {"Word 6 marked, in the mini stream", formsift::test::wordBinaryBytes(0xA5DC, 0x0100, 2000), true},
        {"the mark without Word's magic number", formsift::test::wordBinaryBytes(0x1234, 0x0100, 4096), false},
        {"an encrypted package", formsift::test::compoundFileWithRootStream("EncryptedPackage"), true},
        {"RTF", "{\\rtf1\\ansi Hello}", false},
        {"garbage", randomBytes(4096), false},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        EXPECT_EQ(isPasswordProtected(folder.write("file.doc", c.content)), c.protectedByPassword) << c.name;
    }
}

TEST(WordFileFormat, TellsTheCorpusDocumentsThatNeedTheirPassword)
{
    FORMSIFT_NEEDS_CORPUS();
    for (const char *name : {"doc/poi__PasswordProtected.doc", "docx/poi__bug53475-password-is-pass.docx"})
        EXPECT_TRUE(isPasswordProtected(corpus + "/" + name)) << name;
    for (const char *name : {"doc/poi__simple-table.doc", "doc/poi__Word6.doc", "doc/poi__Bug49933.doc"})
        EXPECT_FALSE(isPasswordProtected(corpus + "/" + name)) << name;
}

struct ContentCase {
    const char *name;
    // A function, so that the bytes are made when the test runs and not when the cases are
    // registered. A corpus file is thus read only after the corpus check.
    std::function<QByteArray()> content;
    WordFileKind kind;
    // Must be set when content calls corpusFile(), which throws if the file cannot be read.
    bool fromCorpus = false;
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const ContentCase &c, std::ostream *out)
{
    *out << c.name;
}

class WordFileContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(WordFileContent, DecidesByContentNotByName)
{
    if (GetParam().fromCorpus)
        FORMSIFT_NEEDS_CORPUS();
    TempFolder folder;
    const QString file = folder.write("file.doc", GetParam().content());
    EXPECT_EQ(wordFileKind(file), GetParam().kind);
    // Ties the two functions together: every kind but None is a Word document, including Word 2
    // files, web pages and web archives.
    EXPECT_EQ(isWordDocumentFile(file), GetParam().kind != WordFileKind::None);
}

// The lambda at the end makes each case's name part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Contents, WordFileContent,
    ::testing::Values(
        ContentCase{"Rtf", [] { return QByteArray("{\\rtf1\\ansi Hello}"); }, WordFileKind::Rtf},
        ContentCase{"WordXml",
                    [] {
                        return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>"
                                          "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">"
                                          "<w:body/></w:wordDocument>");
                    },
                    WordFileKind::WordXml},
        ContentCase{"WordXmlInUtf16",
                    [] {
                        const QString xml = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><w:wordDocument "
                                            "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"/>";
                        // The byte order mark FF FE announces little-endian text. utf16() gives
                        // the units in the machine's own order, so the two agree on a
                        // little-endian machine. size() counts 16-bit units, hence twice as many
                        // bytes.
                        return QByteArray("\xFF\xFE")
                            + QByteArray(reinterpret_cast<const char *>(xml.utf16()), xml.size() * 2);
                    },
                    WordFileKind::WordXml},
        ContentCase{"WordXmlRootInAnotherNamespace",
                    [] { return QByteArray("<w:wordDocument xmlns:w=\"urn:other\"/>"); }, WordFileKind::None},
        ContentCase{"FlatPackageOfAWordDocument",
                    [] {
                        return flatPackageWith("application/vnd.openxmlformats-officedocument.wordprocessingml."
                                               "document.main+xml");
                    },
                    WordFileKind::WordXml},
        ContentCase{"FlatPackageOfAWorkbook",
                    [] {
                        // Only the content type differs from the case before. The Word.Document
                        // program id is still in the file, so it cannot be what decides.
                        return flatPackageWith("application/vnd.openxmlformats-officedocument.spreadsheetml."
                                               "sheet.main+xml");
                    },
                    WordFileKind::None},
        ContentCase{"OtherXml", [] { return QByteArray("<?xml version=\"1.0\"?><html><body/></html>"); }, WordFileKind::None},
        ContentCase{"PlainText", [] { return QByteArray("Name\tAge\n张三\t30\n"); }, WordFileKind::None},
        ContentCase{"Empty", [] { return QByteArray(); }, WordFileKind::None},
        ContentCase{"RandomBytes", [] { return randomBytes(4096); }, WordFileKind::None},
        ContentCase{"CompoundFileSignatureOnly",
                    [] { return QByteArray::fromHex("d0cf11e0a1b11ae1") + randomBytes(4096); }, WordFileKind::None},
        ContentCase{"CompoundFileWithoutWordDocumentStream",
                    [] {
                        // The new name is as long as the old one, so every sector stays at its
                        // offset and the compound file remains readable. Only the stream's name is
                        // wrong.
                        return corpusFile("poi__simple-table.doc")
                            .replace(utf16("WordDocument"), utf16("WordDocumenX"));
                    },
                    WordFileKind::None, true},
        ContentCase{"CompoundFileCutShort", [] { return corpusFile("poi__simple-table.doc").left(1024); }, WordFileKind::None, true},
        ContentCase{"Docx",
                    [] {
                        TempFolder scratch;
                        QFile docx(test::writeDocx(scratch.file("a.docx"), test::para("x")));
                        docx.open(QIODevice::ReadOnly);
                        return docx.readAll();
                    },
                    WordFileKind::WordPackage},
        ContentCase{"WordBinary", [] { return corpusFile("poi__simple-table.doc"); }, WordFileKind::WordBinary, true},
        ContentCase{"Word6Binary", [] { return corpusFile("poi__Word6.doc"); }, WordFileKind::WordBinary, true},
        ContentCase{"Word2Binary", [] { return corpusFile("poi__word2.doc"); }, WordFileKind::Word2Binary, true},
        ContentCase{"Word2MagicOnly", [] { return QByteArray::fromHex("dba52d00"); }, WordFileKind::None},
        ContentCase{"MacroEnabledPackage", [] { return packageWith("application/vnd.ms-word.document.macroEnabled.main+xml"); },
                    WordFileKind::None},
        ContentCase{"TemplatePackage",
                    [] {
                        return packageWith(
                            "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
                    },
                    WordFileKind::None},
        ContentCase{"WorkbookPackage",
                    [] { return packageWith("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"); },
                    WordFileKind::None},
        ContentCase{"ZipWithoutContentTypes", [] { return QByteArray("PK\x03\x04", 4) + randomBytes(600); },
                    WordFileKind::None},
        ContentCase{"WebPageWithWordsProgId", [] { return webPage("", wordProgId); }, WordFileKind::WordWebPage},
        ContentCase{"WebPageWithWordsNamespace", [] { return "\xEF\xBB\xBF" + webPage(wordNamespaces, ""); },
                    WordFileKind::WordWebPage},
        ContentCase{"WebPageOfAnotherProgram",
                    [] { return webPage("", "<meta name=Generator content=\"Another editor\">"); }, WordFileKind::None},
        ContentCase{"WebPageNamingWordOnlyInItsBody",
                    [] { return webPage("", "") + "<p>" + wordProgId + "urn:schemas-microsoft-com:office:word</p>"; },
                    WordFileKind::None},
        ContentCase{"FilteredWebPageOfWord", [] { return filteredWebPage(filteredWordStyles, filteredWordBody); },
                    WordFileKind::WordWebPage},
        ContentCase{"FilteredWebPageWithWordsStylesOnly", [] { return filteredWebPage(filteredWordStyles, "<p>姓名</p>"); },
                    WordFileKind::WordWebPage},
        ContentCase{"FilteredWebPageWithWordsClassesOnly", [] { return filteredWebPage("", filteredWordBody); },
                    WordFileKind::WordWebPage},
        ContentCase{"WebPageWithOtherClasses",
                    [] {
                        // Near misses: other class names, Word's names as plain text, and a class
                        // that merely begins with MsoNormal. Only a whole class name may count.
                        return filteredWebPage("<style>p.Normal {margin:0}</style>",
                                               "<div class=Section1><p class=Normal>MsoNormal WordSection1</p>"
                                               "<p class=MsoNormalish>x</p></div>");
                    },
                    WordFileKind::None},
        ContentCase{"WebArchiveOfAWordPage",
                    [] { return webArchive(webPage(wordNamespaces, wordProgId)); }, WordFileKind::WordWebArchive},
        ContentCase{"WebArchiveOfAWordPageInBase64",
                    [] {
                        // With an empty page the part's blank line and the break before the
                        // closing delimiter make three line breaks in a row, found nowhere else in
                        // the archive. The last replace() puts the encoded lines there. Passing
                        // the page to webArchive() would have encoded it as quoted-printable
                        // first.
                        QByteArray archive = webArchive("");
                        const QByteArray page = webPage(wordNamespaces, wordProgId).toBase64();
                        QByteArray lines;
                        // MIME allows at most 76 characters in a base64 line. mid() returns a
                        // shorter rest at the end: 200 characters give lines of 76, 76 and 48.
                        for (int at = 0; at < page.size(); at += 76)
                            lines += page.mid(at, 76) + "\r\n";
                        return archive.replace("quoted-printable", "base64").replace("\r\n\r\n\r\n", "\r\n\r\n" + lines);
                    },
                    WordFileKind::WordWebArchive},
        ContentCase{"WebArchiveOfAnotherPage", [] { return webArchive(webPage("", "")); }, WordFileKind::None},
        ContentCase{"WebArchiveWithWordsMarksInAnotherPart",
                    [] {
                        // The two hyphens at the end make this match the closing delimiter alone,
                        // so the new text part comes after the HTML part. Word's mark in it must
                        // not count.
                        return webArchive(webPage("", ""))
                            .replace("\r\n------=_NextPart_01--",
                                     "\r\n------=_NextPart_01\r\nContent-Type: text/plain\r\n\r\n" + wordProgId
                                         + "\r\n------=_NextPart_01--");
                    },
                    WordFileKind::None},
        ContentCase{"MailThatIsNoWebArchive",
                    [] { return "MIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\n" + wordProgId; },
                    WordFileKind::None},
        ContentCase{"Pdf", [] { return "%PDF-1.4\n" + randomBytes(2048); }, WordFileKind::None},
        ContentCase{"Executable", [] { return QByteArray("\x7f" "ELF\x02\x01\x01", 7) + randomBytes(2048); },
                    WordFileKind::None},
        ContentCase{"Png", [] { return QByteArray::fromHex("89504e470d0a1a0a") + randomBytes(2048); }, WordFileKind::None}),
    [](const ::testing::TestParamInfo<ContentCase> &test) { return std::string(test.param.name); });
