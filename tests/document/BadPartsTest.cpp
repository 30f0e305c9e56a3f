// Packages that open but whose parts are no readable document: relationships or main part
// missing or malformed, a main part that is no Word body, characters XML does not allow,
// or a body built past the read budget.
#include "BadInput.h"
#include "document/DocumentError.h"

#include <gtest/gtest.h>

namespace formsift::test {
namespace {

// Returns just the main part that docxParts builds around bodyXml, so that a case can damage it
// and put it back into a package.
QByteArray documentXml(const QByteArray &bodyXml)
{
    return docxParts(bodyXml)["word/document.xml"];
}

// Repeats open and close depth times around one paragraph. open may hold several tags, so 33
// levels of the three table tags make 99 nested elements; close must name them in reverse order.
QByteArray deeplyNested(const QByteArray &open, const QByteArray &close, int depth, const QString &text = "deep")
{
    return open.repeated(depth) + para(text) + close.repeated(depth);
}

// A document whose second table's cell holds cellXml.
PackageParts withMainPartText(const QByteArray &cellXml)
{
    // The table in front can be read, so a reader that fails at cellXml has already met a good row
    // and must still report an error for the whole document.
    return docxParts(table({row({"before"})}) + "<w:tbl><w:tr><w:tc>" + cellXml + "</w:tc></w:tr></w:tbl>");
}

// A paragraph of one run whose text is written as it stands, references and all.
QByteArray textParagraph(const QByteArray &xmlText)
{
    // Nothing is escaped here, so a reference such as &#0; reaches the XML parser as written. The
    // caller has to pass text that is otherwise well formed.
    return "<w:p><w:r><w:t>" + xmlText + "</w:t></w:r></w:p>";
}

} // namespace

// The cases spoil one thing each in a package that otherwise opens. BadInputTest.cpp joins them to
// those of packageFailures in one suite, so a name must not occur in both lists. Where a limit is
// tested, the other limits should stay unreached, or a different reason would be reported.
std::vector<BadInput> partFailures()
{
    return {
        {"NoPackageRelationships", packageFile([] { return withoutPart(docxParts(""), "_rels/.rels"); }),
         QStringLiteral("_rels/.rels")},
        {"NoMainDocumentRelationship",
         packageFile([] {
             // The part is there and well formed but lists no relationships, so the search for the
             // main document is what fails and not the parsing.
             return withPart(docxParts(""), "_rels/.rels",
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
         }),
         QStringLiteral("没有主文档")},
        {"MainPartMissing", packageFile([] { return withoutPart(docxParts(""), "word/document.xml"); }),
         QStringLiteral("缺少主文档部件 word/document.xml")},
        {"MalformedMainPart",
         packageFile([] { return withPart(docxParts(""), "word/document.xml", documentXml(table({row({"x"})})).replace("</w:tr>", "")); }),
         QStringLiteral("XML 格式有误")},
        {"MalformedRelationships", packageFile([] { return withPart(docxParts(""), "_rels/.rels", "<Relationships><"); }),
         QStringLiteral("_rels/.rels 的 XML 格式有误")},
        {"MainPartIsNoWordDocument",
         packageFile([] {
             // Well-formed XML with a foreign root element, so that it gets past the parser and is
             // refused for what it contains.
             return withPart(docxParts(""), "word/document.xml",
                             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>");
         }),
         QStringLiteral("不是 Word 文档")},
        {"TablesNestedSixtyFiveDeep",
         packageFile([] { return docxParts(deeplyNested("<w:tbl><w:tr><w:tc>", "</w:tc></w:tr></w:tbl>", 65)); }),
         QStringLiteral("表格嵌套超过 32 层")},
        {"TablesNestedOneLevelBeyondTheBudget",
         packageFile([] { return docxParts(deeplyNested("<w:tbl><w:tr><w:tc>", "</w:tc></w:tr></w:tbl>", 33)); }),
         QStringLiteral("表格嵌套超过 32 层")},
        {"NestedTablesMultiplyingMuchText",
         packageFile([] {
             // The text stands in the file once, with 3 Mi characters, and 20 levels are within
             // the 32 allowed. Counted again at each level it makes 20 × 3 Mi = 60 Mi characters,
             // which is past the limit.
             return docxParts(deeplyNested("<w:tbl><w:tr><w:tc>", "</w:tc></w:tr></w:tbl>", 20, QString(3 << 20, QLatin1Char('x'))));
         }),
         QStringLiteral("超过 48 M 个字符")},
        {"RowsBeyondTheBudget",
         packageFile([] { return docxParts("<w:tbl>" + QByteArray("<w:tr><w:tc><w:p/></w:tc></w:tr>").repeated(100001) + "</w:tbl>"); }),
         QStringLiteral("超过 100000 行")},
        {"CellsBeyondTheBudget",
         packageFile([] {
             // 50 rows of 20001 cells make 1000050 cells, just over the limit, while the number of
             // rows stays far below its own.
             return docxParts("<w:tbl>" + ("<w:tr>" + QByteArray("<w:tc/>").repeated(20001) + "</w:tr>").repeated(50) + "</w:tbl>");
         }),
         QStringLiteral("单元格超过 1000000 个")},
        {"ElementsBeyondTheParseBudget",
         packageFile([] { return docxParts(QByteArray("<a/>").repeated(8 << 20)); }),
         QStringLiteral("超过 128 MiB 内存")},
        {"NulCharacterReferenceInText", packageFile([] { return withMainPartText(textParagraph("a&#0;b")); }),
         QStringLiteral("文档部件 word/document.xml 含有 XML 不允许的字符 &#0;")},
        {"ControlCharacterReferenceInAnAttribute",
         packageFile([] { return withMainPartText("<w:p><w:pPr><w:pStyle w:val=\"x&#x1;\"/></w:pPr></w:p>"); }),
         QStringLiteral("文档部件 word/document.xml 含有 XML 不允许的字符 &#x1;")},
        {"NoncharacterReferenceInTheRelationships",
         packageFile([] {
             PackageParts parts = docxParts("");
             // The replacement works only while docxParts writes Id="rId1" in exactly this form;
             // otherwise the package stays readable and the case fails.
             parts["_rels/.rels"].replace("Id=\"rId1\"", "Id=\"rId&#xFFFE;\"");
             return parts;
         }),
         QStringLiteral("文档部件 _rels/.rels 含有 XML 不允许的字符 &#xFFFE;")},
        {"ElementsNestedBeyondAnyDocument",
         packageFile([] { return docxParts(deeplyNested("<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>", 5000)); }),
         QStringLiteral("嵌套超过")},
    };
}

namespace {

// Each reference to a character that XML does not allow, in the text of a cell.
TEST(BadFile, ReferenceToACharacterXmlForbidsIsRefused)
{
    // Covers zero in decimal and in padded hexadecimal, control characters, both ends of the
    // surrogate range, a noncharacter and the first number past Unicode's last code point.
    // 4294967296 is 2 to the power of 32 and would wrap to 0 in 32 bits, and the last one does not
    // fit in 64 bits either.
    for (const char *reference : {"&#0;", "&#x0000;", "&#8;", "&#x1F;", "&#xD800;", "&#xDFFF;", "&#xFFFF;", "&#x110000;",
                                  "&#4294967296;", "&#99999999999999999999999;"}) {
        SCOPED_TRACE(reference);
        try {
            readParts(withMainPartText(textParagraph(QByteArray("a") + reference + "b")));
            // ADD_FAILURE lets the loop go on to the remaining references, where FAIL would end
            // the test at the first.
            ADD_FAILURE() << "read without error";
        } catch (const DocumentError &error) {
            // The reason has to quote the reference as it was written, so &#x0000; must not turn
            // into &#0;.
            EXPECT_TRUE(error.reason().contains(QStringLiteral("word/document.xml 含有 XML 不允许的字符 ") + reference))
                << error.reason().toStdString();
        }
    }
}

} // namespace
} // namespace formsift::test
