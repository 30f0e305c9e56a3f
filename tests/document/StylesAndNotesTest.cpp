// What the document's styles and settings change in a cell's text: text hidden by a
// style, content controls still showing their prompt, and the numbers of note marks.
#include "ReadBody.h"
#include "document/styles/NoteNumbering.h"

#include <gtest/gtest.h>

namespace formsift::test {
namespace {

QByteArray run(const QByteArray &text, const QByteArray &properties = QByteArray())
{
    return "<w:r>" + (properties.isEmpty() ? QByteArray() : "<w:rPr>" + properties + "</w:rPr>")
           + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

QByteArray styledParagraph(const QByteArray &style, const QByteArray &content)
{
    return "<w:p>" + (style.isEmpty() ? QByteArray() : "<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>") + content
           + "</w:p>";
}

QByteArray style(const char *type, const char *id, const QByteArray &content)
{
    return "<w:style w:type=\"" + QByteArray(type) + "\" w:styleId=\"" + id + "\"><w:name w:val=\"" + id + "\"/>" + content
           + "</w:style>";
}

// The texts of the one-cell rows of a document with these styles.
QStringList cellTexts(const QByteArray &styles, const QByteArray &cellsXml)
{
    QStringList texts;
    for (const TableRow &row : readParts(withDocumentPart(docxParts(cellsXml), "styles", "styles.xml", stylesXml(styles))))
        texts << row.cells[0].text;
    return texts;
}

QByteArray oneCellRow(const QByteArray &content)
{
    return "<w:tbl><w:tr><w:tc>" + content + "</w:tc></w:tr></w:tbl>";
}

const QByteArray hidingStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"21\"/></w:rPr></w:rPrDefault></w:docDefaults>"
    + style("paragraph", "Normal", "") .replace("<w:style ", "<w:style w:default=\"1\" ")
    + style("paragraph", "HiddenPara", "<w:basedOn w:val=\"Normal\"/><w:rPr><w:vanish/></w:rPr>")
    + style("paragraph", "InheritsHidden", "<w:basedOn w:val=\"HiddenPara\"/><w:rPr><w:b/></w:rPr>")
    + style("paragraph", "ShownAgain", "<w:basedOn w:val=\"HiddenPara\"/><w:rPr><w:vanish w:val=\"0\"/></w:rPr>")
    + style("paragraph", "LoopA", "<w:basedOn w:val=\"LoopB\"/>")
    + style("paragraph", "LoopB", "<w:basedOn w:val=\"LoopA\"/><w:rPr><w:vanish/></w:rPr>")
    + style("character", "HiddenChar", "<w:rPr><w:vanish/></w:rPr>")
    + style("character", "InheritsHiddenChar", "<w:basedOn w:val=\"HiddenChar\"/>")
    + style("character", "PlainChar", "<w:rPr><w:i/></w:rPr>");

TEST(Styles, HiddenTextFollowsTheStylesAsWordResolvesThem)
{
    const QByteArray hidden = "<w:rStyle w:val=\"HiddenChar\"/>";
    EXPECT_EQ(cellTexts(hidingStyles,
                        oneCellRow(styledParagraph("", run("plain") + run("-char", hidden)
                                                             + run("-inherited", "<w:rStyle w:val=\"InheritsHiddenChar\"/>")
                                                             + run("-italic", "<w:rStyle w:val=\"PlainChar\"/>")))
                            + oneCellRow(styledParagraph("HiddenPara", run("para") + run("-toggled back", hidden)
                                                                           + run("-direct", "<w:vanish w:val=\"0\"/>")))
                            + oneCellRow(styledParagraph("InheritsHidden", run("inherits")))
                            + oneCellRow(styledParagraph("ShownAgain", run("shown again") + run("-char", hidden)))
                            + oneCellRow(styledParagraph("LoopA", run("loop")))
                            + oneCellRow(styledParagraph("Missing", run("unknown style")))),
              QStringList({"plain-italic", "-toggled back-direct", "", "shown again", "", "unknown style"}));
}

TEST(Styles, DocumentDefaultsThatHideAreToggledByAStyle)
{
    const QByteArray styles = "<w:docDefaults><w:rPrDefault><w:rPr><w:vanish/></w:rPr></w:rPrDefault></w:docDefaults>"
                              + style("character", "HiddenChar", "<w:rPr><w:vanish/></w:rPr>")
                              + style("character", "PlainChar", "<w:rPr><w:i/></w:rPr>");
    EXPECT_EQ(cellTexts(styles, oneCellRow(styledParagraph("", run("a", "<w:rStyle w:val=\"PlainChar\"/>")
                                                                   + run("b", "<w:rStyle w:val=\"HiddenChar\"/>")))),
              QStringList({"b"}));
}

TEST(Styles, DefaultParagraphStyleAndDocumentDefaultsHideTextThatNamesNoStyle)
{
    const QByteArray shown = "<w:vanish w:val=\"0\"/>";
    const QByteArray hidingNormal = style("paragraph", "Normal", "<w:rPr><w:vanish/></w:rPr>").replace("<w:style ", "<w:style w:default=\"1\" ")
                                    + style("character", "PlainChar", "<w:rPr><w:i/></w:rPr>")
                                    + style("character", "HiddenChar", "<w:rPr><w:vanish/></w:rPr>");
    EXPECT_EQ(cellTexts(hidingNormal,
                        oneCellRow(styledParagraph("", run("unstyled")))
                            + oneCellRow(styledParagraph("Normal", run("named")))
                            + oneCellRow(styledParagraph("", run("plain", "<w:rStyle w:val=\"PlainChar\"/>")
                                                                 + run("toggled", "<w:rStyle w:val=\"HiddenChar\"/>")))
                            // The hidden paragraph mark joins the paragraphs.
                            + oneCellRow(styledParagraph("", run("a", shown)) + styledParagraph("", run("b", shown)))),
              QStringList({"", "", "toggled", "ab"}));
    const QByteArray hidingDefaults = "<w:docDefaults><w:rPrDefault><w:rPr><w:vanish/></w:rPr></w:rPrDefault></w:docDefaults>";
    EXPECT_EQ(cellTexts(hidingDefaults, oneCellRow(styledParagraph("", run("unstyled") + run("shown", shown)))),
              QStringList({"shown"}));
}

TEST(Styles, ParagraphWhoseStyleHidesItsMarkRunsOnIntoTheNext)
{
    const QByteArray styles = style("paragraph", "HiddenPara", "<w:rPr><w:vanish/></w:rPr>");
    EXPECT_EQ(cellTexts(styles, oneCellRow(styledParagraph("HiddenPara", run("shown", "<w:vanish w:val=\"0\"/>"))
                                           + styledParagraph("", run("next")))),
              QStringList({"shownnext"}));
}

const QByteArray promptStyles =
    "<w:style w:type=\"character\" w:styleId=\"a3\"><w:name w:val=\"Placeholder Text\"/><w:rPr><w:color w:val=\"808080\"/>"
    "</w:rPr></w:style>"
    + style("character", "Grey", "<w:rPr><w:color w:val=\"808080\"/></w:rPr>");

QByteArray control(const QByteArray &properties, const QByteArray &content)
{
    return "<w:sdt><w:sdtPr><w:id w:val=\"1\"/>" + properties + "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

TEST(ContentControls, PromptOfAnUnfilledControlReadsAsEmpty)
{
    const QByteArray prompt = run("单击或点击此处输入文字。", "<w:rStyle w:val=\"a3\"/>");
    const QByteArray showing = "<w:showingPlcHdr/>";
    EXPECT_EQ(cellTexts(promptStyles,
                        oneCellRow(styledParagraph("", run("姓名：") + control(showing, prompt)))
                            + oneCellRow(control(showing, styledParagraph("", prompt) + styledParagraph("", prompt)))
                            + oneCellRow(styledParagraph("", control(showing, prompt + "<w:r><w:rPr><w:rStyle w:val=\"a3\"/>"
                                                                                       "</w:rPr><w:tab/></w:r>" + prompt)))
                            // Set over a real answer, turned off, or not set: the content is read.
                            + oneCellRow(styledParagraph("", control(showing, run("张三"))))
                            + oneCellRow(styledParagraph("", control(showing, prompt + run("张三"))))
                            + oneCellRow(styledParagraph("", control(showing, run("张三", "<w:rStyle w:val=\"Grey\"/>"))))
                            + oneCellRow(styledParagraph("", control("<w:showingPlcHdr w:val=\"0\"/>", prompt)))
                            + oneCellRow(styledParagraph("", control("", prompt)))),
              QStringList({"姓名：", "", "", "张三", "单击或点击此处输入文字。张三", "张三", "单击或点击此处输入文字。",
                           "单击或点击此处输入文字。"}));
}

TEST(ContentControls, UnfilledControlAroundACellKeepsTheCell)
{
    const QByteArray prompt = run("Choose an item.", "<w:rStyle w:val=\"a3\"/>");
    const TableRows rows = readParts(withDocumentPart(
        docxParts("<w:tbl><w:tr>" + cell("Name") + control("<w:showingPlcHdr/><w:dropDownList/>", "<w:tc>" + styledParagraph("", prompt) + "</w:tc>")
                  + "</w:tr></w:tbl>"),
        "styles", "styles.xml", stylesXml(promptStyles)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].markup, QStringLiteral("<tr><td>Name</td><td></td></tr>"));
}

QByteArray reference(const char *kind, const QByteArray &attributes = QByteArray())
{
    return "<w:r><w:" + QByteArray(kind) + "Reference w:id=\"2\"" + attributes + "/></w:r>";
}

QByteArray sectionEnd(const QByteArray &sectionProperties)
{
    return "<w:p><w:pPr><w:sectPr>" + sectionProperties + "</w:sectPr></w:pPr></w:p>";
}

QStringList noteTexts(const QByteArray &settings, const QByteArray &body)
{
    QStringList texts;
    for (const TableRow &row : readParts(withDocumentPart(docxParts(body), "settings", "settings.xml", settingsXml(settings))))
        texts << row.text;
    return texts;
}

TEST(Notes, SettingsGiveTheFormatAndTheStartOfEachKind)
{
    const QByteArray settings = "<w:footnotePr><w:numFmt w:val=\"upperRoman\"/><w:numStart w:val=\"3\"/></w:footnotePr>"
                                "<w:endnotePr><w:numFmt w:val=\"chicago\"/></w:endnotePr>";
    EXPECT_EQ(noteTexts(settings, styledParagraph("", "<w:r><w:t>outside</w:t></w:r>" + reference("footnote"))
                                      + oneCellRow(styledParagraph("", reference("footnote") + reference("endnote")
                                                                           + reference("endnote") + reference("endnote")
                                                                           + reference("endnote") + reference("endnote")))),
              QStringList({"IV*†‡§**"}));
}

TEST(Notes, SectionsOverrideTheSettingsAndMayRestartTheCount)
{
    const QByteArray settings = "<w:footnotePr><w:numFmt w:val=\"lowerLetter\"/></w:footnotePr>";
    const QByteArray twoNotes = oneCellRow(styledParagraph("", reference("footnote") + reference("footnote")));
    EXPECT_EQ(noteTexts(settings,
                        twoNotes + sectionEnd("<w:footnotePr><w:numRestart w:val=\"eachSect\"/></w:footnotePr>")
                            + twoNotes + sectionEnd("<w:footnotePr><w:numRestart w:val=\"eachSect\"/><w:numFmt w:val=\"decimal\"/>"
                                                    "<w:numStart w:val=\"5\"/></w:footnotePr>")
                            + twoNotes + sectionEnd("<w:footnotePr><w:numRestart w:val=\"eachPage\"/></w:footnotePr>")
                            + twoNotes + "<w:sectPr><w:footnotePr><w:numRestart w:val=\"continuous\"/></w:footnotePr></w:sectPr>"),
              QStringList({"ab", "56", "gh", "ij"}));
}

TEST(Notes, NumberFormats)
{
    const struct {
        long number;
        const char *format;
        const char *text;
    } cases[] = {
        {1, "decimal", "1"},         {4, "upperRoman", "IV"},   {1999, "lowerRoman", "mcmxcix"},
        {27, "upperLetter", "AA"},   {54, "lowerLetter", "bbb"}, {5, "chicago", "**"},
        {8, "chicago", "\xC2\xA7\xC2\xA7"}, {3, "ordinal", "3"},   {0, "upperRoman", "0"},
        {12, nullptr, "12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNoteNumber(c.number, c.format), c.text) << c.number << " " << (c.format ? c.format : "none");
}

} // namespace
} // namespace formsift::test
