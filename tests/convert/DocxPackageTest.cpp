/*
 * Builds small .docx packages, whole or with one thing wrong, and checks what the readers make of
 * them. The tests go from the package to its content: whether a file opens as a Word document,
 * which paragraph texts it yields, and whether those texts are a document or undecoded MIME
 * source. The readers report failure differently: readsAsDocx returns false, paragraphTexts throws
 * and convertedDocxFault returns a reason.
 */
#include "platform/word/ConvertedDocx.h"
#include "platform/word/DocxPackage.h"

#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;

namespace {

// Gives the package-level relationships part, which says where the main document is. Targets
// resolve from the package root, so /main.xml and word/x.xml both start there.
const QByteArray relationshipsTo(const QByteArray &target)
{
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           "officeDocument\" Target=\""
        + target + "\"/></Relationships>";
}

} // namespace

TEST(DocxPackage, ReadsAWordPackage)
{
    FORMSIFT_NEEDS_CORPUS();
    TempFolder folder;
    EXPECT_TRUE(readsAsDocx(writeDocx(folder.file("a.docx"), table({row({"1", "2"})}))));
    EXPECT_TRUE(readsAsDocx(QString(FORMSIFT_CORPUS_DIR) + "/docx/poi__59030.docx"));

    // Moves the main part to another name with its content unchanged. Together with the new
    // relationship this shows that the reader follows the relationship and does not rely on
    // word/document.xml.
    const PackageParts moved = withPart(withoutPart(docxParts(para("x")), "word/document.xml"), "main.xml",
                                        docxParts(para("x"))["word/document.xml"]);
    writePackage(folder.file("moved.docx"), withPart(moved, "_rels/.rels", relationshipsTo("/main.xml")));
    EXPECT_TRUE(readsAsDocx(folder.file("moved.docx")));
}

// Each package differs from a good one in a single respect, so a wrong acceptance points at the
// check that failed.
TEST(DocxPackage, RefusesWhatIsNoWordPackage)
{
    TempFolder folder;
    const PackageParts docx = docxParts(para("x"));
    writePackage(folder.file("no-relationships.docx"), withoutPart(docx, "_rels/.rels"));
    writePackage(folder.file("no-main-part.docx"), withoutPart(docx, "word/document.xml"));
    // The usual word/document.xml is still there, but the relationship names a part that does not
    // exist, and there must be no falling back.
    writePackage(folder.file("main-part-elsewhere.docx"), withPart(docx, "_rels/.rels", relationshipsTo("word/x.xml")));
    writePackage(folder.file("broken-main-part.docx"), withPart(docx, "word/document.xml", "<w:document><w:body>"));
    // Well-formed XML with the wrong root element, so parsing alone is not enough to accept it.
    writePackage(folder.file("workbook.docx"),
                 withPart(docx, "word/document.xml",
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>"));
    const QByteArray whole = bytesOf(writeDocx(folder.file("whole.docx"), para("x")));
    // A zip file is found from its end record, 22 bytes long when it has no comment, so losing the
    // last 30 bytes takes that record away.
    folder.write("cut-short.docx", whole.left(whole.size() - 30));
    folder.write("text.docx", "converted");
    folder.write("empty.docx", "");

    // missing.docx is never written: a file that does not exist must give false too, not an
    // exception.
    for (const char *name : {"no-relationships.docx", "no-main-part.docx", "main-part-elsewhere.docx",
                             "broken-main-part.docx", "workbook.docx", "cut-short.docx", "text.docx", "empty.docx",
                             "missing.docx"})
        EXPECT_FALSE(readsAsDocx(folder.file(name))) << name;
}

// Table cells come in document order among the other paragraphs, an empty paragraph keeps its
// place as an empty string, and the runs 分 and 开 join into one text.
TEST(DocxPackage, GivesTheTextOfEveryParagraphInOrder)
{
    TempFolder folder;
    const QString docx = writeDocx(folder.file("a.docx"), para("标题") + table({row({"姓名", "王五"})}) + para("")
                                                             + "<w:p><w:r><w:t>分</w:t></w:r><w:r><w:t>开</w:t></w:r></w:p>");
    EXPECT_EQ(paragraphTexts(docx), QStringList({"标题", "姓名", "王五", "", "分开"}));
    EXPECT_THROW(paragraphTexts(folder.write("text.docx", "converted")), FormsiftError);
}

// A single-file web page taken in undecoded gives a .docx of its MIME text, which is not the
// document; a document that only mentions such text is one.
TEST(ConvertedDocx, TellsADocumentFromAnUndecodedWebArchive)
{
    struct Case {
        const char *name;
        QByteArray body;
        bool mime;
    };
    // The false cases mark the limits of the check. =9Z=8G is not hexadecimal, while =A1=B2 and
    // =C3=D4=E5 are, but read as cell references too and must not count. A MIME-Version line
    // counts at the start of the text, not after another paragraph, and a Content-Type only when
    // it is multipart/related.
    const Case cases[] = {
        {"headers line by line",
         para("MIME-Version: 1.0") + para("Content-Type: multipart/related; boundary=\"----=_NextPart_01\""), true},
        {"headers in one paragraph, after space",
         para("  mime-version: 1.0 Content-Type: multipart/related; boundary=\"x\"") + para("姓名"), true},
        {"the related parts' type later on", para("标题") + para("content-type: Multipart/Related; type=text/html"), true},
        {"quoted-printable characters in a cell", table({row({"=D0=D5=C3=FB", "=CD=F5=CE=E5"})}), true},
        {"quoted-printable with a soft line break", para("=E7=8E=8B=E4=BA=") + para("=94"), true},
        {"a form", para("报名表") + table({row({"姓名", "王五"})}), false},
        {"equals signs and hex of formulas",
         para("a=b") + para("x = 3D") + para("=A1 =B2") + para("=9Z=8G") + table({row({"=A1=B2", "=C3=D4=E5"})}), false},
        {"the header named later on", para("说明") + para("MIME-Version: 1.0 是邮件的第一行"), false},
        {"another multipart type", para("标题") + para("Content-Type: multipart/mixed"), false},
        {"empty", QByteArray(), false},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        const QString docx = writeDocx(folder.file(QString(c.name) + ".docx"), c.body);
        const std::optional<QString> fault = convertedDocxFault(docx);
        // Every package here is readable, so a fault can only come from its text, and the reason
        // must then mention MIME.
        EXPECT_EQ(fault.has_value(), c.mime) << c.name;
        if (fault)
            EXPECT_TRUE(fault->contains("MIME")) << c.name;
    }
    const std::optional<QString> unreadable = convertedDocxFault(folder.write("text.docx", "converted"));
    // Stops the test here if there is no value, since the next line dereferences it.
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(*unreadable, "不是有效的 .docx 文件");
}
