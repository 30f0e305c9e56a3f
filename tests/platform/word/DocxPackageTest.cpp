/*
 * Checks readsAsDocx(), which tells a readable Word package from other files, and
 * paragraphTexts(), which gives the texts of a document's paragraphs. Most bad packages are made
 * from a good one by taking out or replacing a single part, so that each refusal has one cause. On
 * a file that is no package the first function answers false, while the second throws
 * FormsiftError.
 */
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

// The target goes in without XML escaping, so it must hold no quote, ampersand or angle bracket.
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

    // The main part is found through _rels/.rels and not by its usual path: here it lies at
    // main.xml, and only the relationship leads there.
    const PackageParts moved = withPart(withoutPart(docxParts(para("x")), "word/document.xml"), "main.xml",
                                        docxParts(para("x"))["word/document.xml"]);
    writePackage(folder.file("moved.docx"), withPart(moved, "_rels/.rels", relationshipsTo("/main.xml")));
    EXPECT_TRUE(readsAsDocx(folder.file("moved.docx")));
}

TEST(DocxPackage, RefusesWhatIsNoWordPackage)
{
    TempFolder folder;
    const PackageParts docx = docxParts(para("x"));
    writePackage(folder.file("no-relationships.docx"), withoutPart(docx, "_rels/.rels"));
    writePackage(folder.file("no-main-part.docx"), withoutPart(docx, "word/document.xml"));
    writePackage(folder.file("main-part-elsewhere.docx"), withPart(docx, "_rels/.rels", relationshipsTo("word/x.xml")));
    writePackage(folder.file("broken-main-part.docx"), withPart(docx, "word/document.xml", "<w:document><w:body>"));
    writePackage(folder.file("workbook.docx"),
                 withPart(docx, "word/document.xml",
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>"));
    const QByteArray whole = bytesOf(writeDocx(folder.file("whole.docx"), para("x")));
    // A ZIP file closes with an end record of at least 22 bytes; without the last 30 bytes the
    // list of its parts cannot be found.
    folder.write("cut-short.docx", whole.left(whole.size() - 30));
    folder.write("text.docx", "converted");
    folder.write("empty.docx", "");

    // missing.docx is never written: a file that is not there gives false as well.
    for (const char *name : {"no-relationships.docx", "no-main-part.docx", "main-part-elsewhere.docx",
                             "broken-main-part.docx", "workbook.docx", "cut-short.docx", "text.docx", "empty.docx",
                             "missing.docx"})
        EXPECT_FALSE(readsAsDocx(folder.file(name))) << name;
}

TEST(DocxPackage, GivesTheTextOfEveryParagraphInOrder)
{
    TempFolder folder;
    const QString docx = writeDocx(folder.file("a.docx"), para("标题") + table({row({"姓名", "王五"})}) + para("")
                                                             + "<w:p><w:r><w:t>分</w:t></w:r><w:r><w:t>开</w:t></w:r></w:p>");
    // Cell paragraphs come in their place among the others, an empty paragraph stays as an empty
    // text, and the runs of one paragraph are joined.
    EXPECT_EQ(paragraphTexts(docx), QStringList({"标题", "姓名", "王五", "", "分开"}));
    EXPECT_THROW(paragraphTexts(folder.write("text.docx", "converted")), FormsiftError);
}
