// Finding and reading the main document part of a package, whatever its name and namespace.
#include "ReadBody.h"
#include "document/DocumentError.h"

#include <gtest/gtest.h>

namespace formsift::test {
namespace {

const QByteArray transitionalRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"%1\"/>"
    "</Relationships>";

PackageParts partsWithMainPart(const QByteArray &target, const std::string &partName, const QByteArray &bodyXml)
{
    PackageParts parts = docxParts(bodyXml);
    const QByteArray document = parts["word/document.xml"];
    parts.erase("word/document.xml");
    parts[partName] = document;
    parts["_rels/.rels"] = QByteArray(transitionalRelationships).replace("%1", target);
    return parts;
}

TEST(Package, MainPartIsFoundThroughTheRelationships)
{
    const QByteArray body = table({row({"found"})});
    for (const auto &[target, partName] : std::vector<std::pair<QByteArray, std::string>>{
             {"word/main.xml", "word/main.xml"},
             {"/content/document2.xml", "content/document2.xml"},
             {"./word/../word/other%20name.xml", "word/other name.xml"},
             {"WORD/Upper.xml", "word/upper.xml"},
         }) {
        SCOPED_TRACE(target.toStdString());
        const TableRows rows = readParts(partsWithMainPart(target, partName, body));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].text, QStringLiteral("found"));
    }
}

TEST(Package, AStrayWordDocumentXmlIsNotTheMainPart)
{
    PackageParts parts = partsWithMainPart("word/real.xml", "word/real.xml", table({row({"real"})}));
    parts["word/document.xml"] = docxParts(table({row({"stray"})}))["word/document.xml"];
    const TableRows rows = readParts(parts);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, QStringLiteral("real"));
}

TEST(Package, StrictDocumentsReadLikeTransitionalOnes)
{
    PackageParts parts;
    parts["[Content_Types].xml"] = docxParts("")["[Content_Types].xml"];
    parts["_rels/.rels"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>";
    parts["word/document.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\" w:conformance=\"strict\"><w:body>"
        "<w:tbl><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p><w:r><w:t>strict</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:p><w:r><w:t>A&amp;B</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:body></w:document>";
    const TableRows rows = readParts(parts);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, QStringLiteral("strictA&B"));
    EXPECT_EQ(rows[0].markup, QStringLiteral("<tr><td colspan=\"2\">strict</td><td>A&amp;B</td></tr>"));
}

// The XML in UTF-16 of either byte order, declared so; little-endian with a byte order mark.
QByteArray inUtf16(const QByteArray &xml, bool bigEndian)
{
    const QString text = QString::fromUtf8(xml).replace(QLatin1String("encoding=\"UTF-8\""), QLatin1String("encoding=\"UTF-16\""));
    QByteArray bytes = bigEndian ? QByteArray() : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray(1, high) + low : QByteArray(1, low) + high;
    }
    return bytes;
}

TEST(Package, PartsInUtf16AreReadAndCheckedLikeUtf8Ones)
{
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        PackageParts parts = docxParts(table({row({"宽 &#x41;"})}).replace("&amp;", "&"));
        parts["word/document.xml"] = inUtf16(parts["word/document.xml"], bigEndian);
        const TableRows rows = readParts(parts);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].text, QStringLiteral("宽 A"));

        parts["word/document.xml"] = inUtf16(docxParts(table({row({"a&#0;b"})}).replace("&amp;", "&"))["word/document.xml"], bigEndian);
        try {
            readParts(parts);
            ADD_FAILURE() << "read without error";
        } catch (const DocumentError &error) {
            EXPECT_TRUE(error.reason().contains(QStringLiteral("不允许的字符 &#0;"))) << error.reason().toStdString();
        }
    }
}

TEST(Package, WordprocessingMlInTheDefaultNamespace)
{
    PackageParts parts = docxParts("");
    parts["word/document.xml"] =
        "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><body>"
        "<tbl><tr><tc><p><r><t>plain</t></r></p></tc></tr></tbl></body></document>";
    const TableRows rows = readParts(parts);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, QStringLiteral("plain"));
}

} // namespace
} // namespace formsift::test
