// What a cell's content reads as: its text and its markup, rule by rule.
#include "ReadBody.h"

#include <gtest/gtest.h>

namespace formsift::test {
namespace {

// The text goes in as XML, not escaped, so callers write A&amp;B for A&B and can pass character
// references, comments or CDATA sections. Preserving white space keeps the edge spaces of runs
// such as " yes ". The case about trimming writes its own w:t elements instead.
QByteArray run(const QByteArray &text)
{
    return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Adds no paragraph properties, so the cases about a deleted or hidden paragraph mark write out
// their own w:p. The content must be XML that may stand inside a paragraph, such as runs, fields
// or inline controls.
QByteArray paragraph(const QByteArray &content)
{
    return "<w:p>" + content + "</w:p>";
}

// Builds a complex field from separate runs: begin, instruction, then optionally a separator with
// the result, and end. beginContent goes inside the begin mark, where form fields keep their data.
// The code is normally not shown, so the code " DATE " with the result run("2024") must read as
// 2024.
QByteArray field(const QByteArray &beginContent, const QByteArray &code, const QByteArray &result)
{
    QByteArray xml = "<w:r><w:fldChar w:fldCharType=\"begin\">" + beginContent + "</w:fldChar></w:r>"
                     "<w:r><w:instrText xml:space=\"preserve\">" + code + "</w:instrText></w:r>";
    // A null result leaves out the separator too, while an empty but non-null one would still
    // write it. The difference matters for MACROBUTTON: without a result its prompt is read from
    // the instruction, and with one, " MACROBUTTON NoMacro shown " and run("result") must read as
    // "result".
    if (!result.isNull())
        xml += "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + result;
    // The end mark is written with or without a result, so text after the field counts again. In
    // the macro button case the closing run("b") must still be read after three fields in a row.
    return xml + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

// state holds the w:default and w:checked elements, of which w:checked wins when present. A bare
// w:checked means on, so default 0 with it gives ☒. Default 1 alone gives ☒ as well, but default 1
// with checked set to 0 gives ☐.
QByteArray legacyCheckbox(const QByteArray &state)
{
    // The field has no result, so the form data in the begin mark is the one place the box can be
    // read from.
    return field("<w:ffData><w:name w:val=\"Check1\"/><w:enabled/><w:checkBox><w:sizeAuto/>" + state
                     + "</w:checkBox></w:ffData>",
                 " FORMCHECKBOX ", QByteArray());
}

// Wraps content in a content control whose properties describe a checkbox. The properties and the
// content both stand for the same box, which must be read once. The content has to suit the place:
// whole paragraphs when the control stands directly in the cell, runs when it stands inside a
// paragraph.
QByteArray checkboxControl(const QByteArray &checkbox, const QByteArray &content)
{
    // The id is fixed, so two controls in one cell share it and a reader cannot use it to tell
    // them apart.
    return "<w:sdt><w:sdtPr><w:id w:val=\"7\"/>" + checkbox + "</w:sdtPr><w:sdtContent>" + content
           + "</w:sdtContent></w:sdt>";
}

// A text box anchored in a run, written as Word writes it: a DrawingML shape, with the
// same box in VML for older readers.
QByteArray textBoxRun(const QByteArray &boxContent)
{
    // The box's content is written twice, once in the Choice and once in the Fallback, so a reader
    // that took both would repeat it. Its paragraphs are expected after the whole paragraph that
    // anchors it: "before", box, "after" reads as "beforeafter", then the box's lines. Apart from
    // a, the prefixes are not declared here, so the document around the cell must declare them.
    return "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor><wp:docPr id=\"1\" name=\"Box\"/>"
           "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
           "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
           "<wps:wsp><wps:txbx><w:txbxContent>" + boxContent + "</w:txbxContent></wps:txbx></wps:wsp>"
           "</a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice>"
           "<mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>" + boxContent + "</w:txbxContent>"
           "</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>";
}

// vanish replaces the property that hides the run, and by default the text must disappear. With
// w:val "0" or "false", or with w:webHidden in its place, the text must be read. The bold property
// stands in front, so the hiding one is not the first child a reader meets.
QByteArray hiddenRun(const QByteArray &text, const QByteArray &vanish = "<w:vanish/>")
{
    return "<w:r><w:rPr><w:b/>" + vanish + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Declares the m prefix itself, so everything built from m elements, mathRun included, has to be
// placed inside it.
QByteArray math(const QByteArray &content)
{
    return "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">" + content + "</m:oMath>";
}

// Carries just the characters of one math run. Brackets, operators and fraction bars are not in
// that text and must come from the elements around it: a fraction of "p" and "q" reads as p/q, and
// an m:nary with no m:chr reads as ∫.
QByteArray mathRun(const QByteArray &text)
{
    return "<m:r><m:t>" + text + "</m:t></m:r>";
}

// The expected numbers come from counting references of each kind, not from the id. Footnotes
// count 1, 2 and endnotes i, ii. A reference with its own mark takes no number, so after two
// numbered footnotes and the one marked *, the footnote with id 4 shows 3.
QByteArray noteReference(const char *element, int id, const QByteArray &attributes = QByteArray())
{
    // attributes is appended straight after the quote that closes the id, so it must begin with a
    // space, as " w:customMarkFollows=\"1\"" does.
    return "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:" + QByteArray(element) + " w:id=\""
           + QByteArray::number(id) + "\"" + attributes + "/></w:r>";
}

struct CellCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char *name;
    // The XML inside the cell: paragraphs, or controls that hold paragraphs.
    QByteArray cellXml;
    // The plain characters expected. A line feed stands between paragraphs, and those that read as
    // empty add none: "a", empty, "b", empty gives "a\nb".
    QString text;
    // The same characters as text, escaped: &, < and > become entities, a no-break space &nbsp;,
    // and control characters decimal references, so a line feed is &#10; and a tab &#9;. Quotes
    // stay as they are.
    QString markup; // the td's content
};

// Makes gtest show the case's name instead of the object's bytes. It must stay in the namespace of
// CellCase to be found.
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellContent : public testing::TestWithParam<CellCase> {};

// Each case is put in the one cell of a one-row table and read as a document body, so the rules
// are checked through the whole reading path and no state passes between cases.
TEST_P(CellContent, ReadsAsTextAndMarkup)
{
    const CellCase &c = GetParam();
    const TableRows rows = readBody(tableWithCell(c.cellXml));
    // The two size checks stop the test on a mismatch, because the lines below index the first row
    // and cell without checking.
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].cells.size(), 1u);
    // No case puts a table inside the cell and the row has no second cell, so the cell's text, its
    // ownText and the row's text must all be the same string.
    EXPECT_EQ(rows[0].cells[0].text, c.text);
    EXPECT_EQ(rows[0].cells[0].ownText, c.text);
    EXPECT_EQ(rows[0].text, c.text);
    // The whole row is compared, with bare tags. Bold, hyperlinks, content controls and tracked
    // insertions must therefore leave no trace in the markup beyond their text.
    EXPECT_EQ(rows[0].markup, QStringLiteral("<tr><td>") + c.markup + QStringLiteral("</td></tr>"));
}

// The helpers' XML is bytes in UTF-8, so other characters are written as hex escapes there. Such
// an escape takes in every hex digit that follows, which is why "\xA0" and "b" are separate
// literals. A deleted or hidden paragraph mark removes the break after its paragraph: "ab" with
// such a mark, then "cd", then "e" reads as "abcd\ne". To add a rule, add an entry; the test body
// needs no change.
const CellCase cellCases[] = {
    {"EscapesLikeAnHtmlSerialiser", paragraph(run("A&amp;B &lt;C&gt; \"q\" 'a'")),
     QStringLiteral("A&B <C> \"q\" 'a'"), QStringLiteral("A&amp;B &lt;C&gt; \"q\" 'a'")},
    {"NoBreakSpaceIsNamed", paragraph(run("a\xC2\xA0" "b")), QStringLiteral("a\u00A0b"), QStringLiteral("a&nbsp;b")},
    {"ControlCharactersAreReferences", paragraph(run("a&#13;b")), QStringLiteral("a\rb"), QStringLiteral("a&#13;b")},
    {"CharacterReferencesXmlAllowsReadAsTheirCharacters",
     paragraph(run("&#65;&#x42;&#xd7ff;&#xE000;&#x1F600;&#1114111;<!-- &#0; --><![CDATA[&#0;]]><?pi &#0;?>")),
     QStringLiteral("AB\uD7FF\uE000\U0001F600\U0010FFFF&#0;"), QStringLiteral("AB\uD7FF\uE000\U0001F600\U0010FFFF&amp;#0;")},
    {"ParagraphsJoinedByLineFeedsLeavingOutEmptyOnes",
     paragraph(run("a")) + "<w:p/>" + paragraph(run("b")) + "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r/></w:p>",
     QStringLiteral("a\nb"), QStringLiteral("a&#10;b")},
    {"EmptyParagraphsOnly", "<w:p/><w:p><w:r><w:t></w:t></w:r></w:p>", QString(), QString()},
    {"ParagraphOfSpacesIsKept", "<w:p/>" + paragraph(run(" ")), QStringLiteral(" "), QStringLiteral(" ")},
    {"BreaksAndTabs", paragraph(run("a") + "<w:r><w:br/><w:t>b</w:t><w:tab/><w:t>c</w:t><w:cr/></w:r>"),
     QStringLiteral("a\nb\tc\n"), QStringLiteral("a&#10;b&#9;c&#10;")},
    {"PropertiesHoldNoText",
     "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs><w:rPr><w:b/></w:rPr></w:pPr>"
     "<w:r><w:rPr><w:rFonts w:ascii=\"SimSun\"/></w:rPr><w:t>x</w:t></w:r></w:p>",
     QStringLiteral("x"), QStringLiteral("x")},
    {"WrappersAreTransparent",
     paragraph("<w:sdt><w:sdtPr><w:alias w:val=\"name\"/><w:text/></w:sdtPr><w:sdtContent>" + run("1")
               + "</w:sdtContent></w:sdt><w:customXml w:element=\"e\">" + run("2") + "</w:customXml>"
               "<w:smartTag w:element=\"s\">" + run("3") + "</w:smartTag><w:hyperlink r:id=\"rId9\">" + run("4")
               + "</w:hyperlink><w:fldSimple w:instr=\" PAGE \">" + run("5") + "</w:fldSimple>"
               "<w:ins w:id=\"1\" w:author=\"a\">" + run("6") + "</w:ins><w:moveTo w:id=\"2\" w:author=\"a\">"
               + run("7") + "</w:moveTo>")
         + "<w:sdt><w:sdtContent>" + paragraph(run("8")) + "</w:sdtContent></w:sdt>",
     QStringLiteral("1234567\n8"), QStringLiteral("1234567&#10;8")},
    {"DeletedAndMovedFromTextAndFieldCodesDoNotCount",
     paragraph(run("keep") + "<w:del w:id=\"3\" w:author=\"a\"><w:r><w:delText>gone</w:delText></w:r></w:del>"
               "<w:moveFrom w:id=\"4\" w:author=\"a\">" + run("moved") + "</w:moveFrom>"
               + field(QByteArray(), " DATE ", run("2024"))),
     QStringLiteral("keep2024"), QStringLiteral("keep2024")},
    {"FieldInsideAFieldCodeDoesNotCount",
     paragraph("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> IF </w:instrText></w:r>"
               + field(QByteArray(), " MERGEFIELD x ", run("inner"))
               + "<w:r><w:instrText> = 1 </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
               + run("outer") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
     QStringLiteral("outer"), QStringLiteral("outer")},
    {"DeletedParagraphMarkJoinsTheNextParagraph",
     "<w:p><w:pPr><w:rPr><w:del w:id=\"5\" w:author=\"a\"/></w:rPr></w:pPr>" + run("ab") + "</w:p>"
         + paragraph(run("cd")) + paragraph(run("e")),
     QStringLiteral("abcd\ne"), QStringLiteral("abcd&#10;e")},
    {"FirstChoiceOfAlternateContent",
     paragraph("<mc:AlternateContent><mc:Choice Requires=\"w14\">" + run("new")
               + "</mc:Choice><mc:Choice Requires=\"wps\">" + run("newer") + "</mc:Choice><mc:Fallback>" + run("old")
               + "</mc:Fallback></mc:AlternateContent>"),
     QStringLiteral("new"), QStringLiteral("new")},
    {"FallbackWithoutChoice",
     paragraph("<mc:AlternateContent><mc:Fallback>" + run("old") + "</mc:Fallback></mc:AlternateContent>"),
     QStringLiteral("old"), QStringLiteral("old")},
    {"TextBoxReadOnceAfterItsParagraph",
     paragraph(run("before") + textBoxRun(paragraph(run("boxed 1")) + "<w:p/>" + paragraph(run("boxed 2"))) + run("after"))
         + paragraph(run("next")),
     QStringLiteral("beforeafter\nboxed 1\nboxed 2\nnext"),
     QStringLiteral("beforeafter&#10;boxed 1&#10;boxed 2&#10;next")},
    {"TextBoxKeepsThePrefixesDeclaredAboveIt",
     paragraph(run("a") + "<w:r><w:pict><v:shape xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                          "<v:textbox><x:txbxContent><x:p><x:r><x:t>boxed</x:t></x:r></x:p></x:txbxContent></v:textbox>"
                          "</v:shape></w:pict></w:r>"),
     QStringLiteral("a\nboxed"), QStringLiteral("a&#10;boxed")},
    {"CheckboxControlsReadTheirGlyphOnce",
     checkboxControl("<w14:checkbox><w14:checked w14:val=\"1\"/><w14:checkedState w14:val=\"2612\" w14:font=\"MS Gothic\"/>"
                     "<w14:uncheckedState w14:val=\"2610\" w14:font=\"MS Gothic\"/></w14:checkbox>",
                     paragraph(run("\xE2\x98\x92")))
         + checkboxControl("<w14:checkbox><w14:checked w14:val=\"0\"/></w14:checkbox>", paragraph(run("\xE2\x98\x90"))),
     QStringLiteral("☒\n☐"), QStringLiteral("☒&#10;☐")},
    {"CheckboxControlsInASymbolFontReadAsBoxes",
     paragraph(checkboxControl("<w14:checkbox><w14:checked w14:val=\"1\"/><w14:checkedState w14:val=\"00FE\" w14:font=\"Wingdings\"/>"
                               "<w14:uncheckedState w14:val=\"00A8\" w14:font=\"Wingdings\"/></w14:checkbox>",
                               "<w:r><w:sym w:font=\"Wingdings\" w:char=\"F0FE\"/></w:r>")
               + run(" yes ")
               + checkboxControl("<w14:checkbox><w14:checked w14:val=\"0\"/><w14:checkedState w14:val=\"00FE\" w14:font=\"Wingdings\"/>"
                                 "<w14:uncheckedState w14:val=\"00A8\" w14:font=\"Wingdings\"/></w14:checkbox>",
                                 "<w:r><w:rPr><w:rFonts w:ascii=\"Wingdings\" w:hAnsi=\"Wingdings\"/></w:rPr><w:t>\xC2\xA8</w:t></w:r>")
               + run(" no")),
     QStringLiteral("☒ yes ☐ no"), QStringLiteral("☒ yes ☐ no")},
    {"LegacyFormCheckboxes",
     paragraph(legacyCheckbox("<w:default w:val=\"0\"/><w:checked/>") + legacyCheckbox("<w:default w:val=\"1\"/>")
               + legacyCheckbox("<w:default w:val=\"0\"/>")
               + legacyCheckbox("<w:default w:val=\"1\"/><w:checked w:val=\"0\"/>")),
     QStringLiteral("☒☒☐☐"), QStringLiteral("☒☒☐☐")},
    {"LegacyTextFieldGivesItsResult",
     paragraph(field("<w:ffData><w:name w:val=\"Text1\"/><w:textInput/></w:ffData>", " FORMTEXT ",
                     run("Zhang San"))),
     QStringLiteral("Zhang San"), QStringLiteral("Zhang San")},
    {"LegacyDropDownGivesItsChoice",
     paragraph(field("<w:ffData><w:name w:val=\"Drop1\"/><w:ddList><w:result w:val=\"1\"/><w:listEntry w:val=\"A\"/>"
                     "<w:listEntry w:val=\"B\"/></w:ddList></w:ffData>",
                     " FORMDROPDOWN ", QByteArray())),
     QStringLiteral("B"), QStringLiteral("B")},
    {"SymbolsMapToUnicode",
     paragraph("<w:r><w:sym w:font=\"Wingdings\" w:char=\"F0A8\"/><w:sym w:font=\"Wingdings\" w:char=\"FD\"/>"
               "<w:sym w:font=\"Symbol\" w:char=\"F061\"/><w:sym w:font=\"SimSun\" w:char=\"2014\"/></w:r>"),
     QStringLiteral("☐☒α—"), QStringLiteral("☐☒α—")},
    {"RubyReadsItsBase",
     paragraph("<w:r><w:ruby><w:rubyPr/><w:rt>" + run("pin") + "</w:rt><w:rubyBase>" + run("\xE6\x8B\xBC")
               + "</w:rubyBase></w:ruby></w:r>"),
     QStringLiteral("拼"), QStringLiteral("拼")},
    {"NoBreakHyphen", paragraph("<w:r><w:t>a</w:t><w:noBreakHyphen/><w:t>b</w:t></w:r>"), QStringLiteral("a-b"),
     QStringLiteral("a-b")},
    {"MathText",
     paragraph("<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t>x+1</m:t>"
               "</m:r></m:oMath>"),
     QStringLiteral("x+1"), QStringLiteral("x+1")},
    {"HiddenTextIsNotShown",
     paragraph(run("shown") + hiddenRun("HIDDEN") + hiddenRun(" off", "<w:vanish w:val=\"0\"/>")
               + hiddenRun(" false", "<w:vanish w:val=\"false\"/>") + hiddenRun(" web", "<w:webHidden/>")
               + "<w:r><w:rPr><w:vanish/></w:rPr><w:tab/><w:br/><w:sym w:font=\"Wingdings\" w:char=\"F0FE\"/></w:r>")
         + "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr>" + hiddenRun("all hidden") + "</w:p>",
     QStringLiteral("shown off false web"), QStringLiteral("shown off false web")},
    {"HiddenParagraphMarkJoinsTheNextParagraph",
     "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr>" + run("ab") + "</w:p>" + paragraph(run("cd"))
         + "<w:p><w:pPr><w:rPr><w:vanish w:val=\"0\"/></w:rPr></w:pPr>" + run("e") + "</w:p>" + paragraph(run("f")),
     QStringLiteral("abcd\ne\nf"), QStringLiteral("abcd&#10;e&#10;f")},
    {"MacroButtonShowsItsPrompt",
     paragraph(run("To:")) + paragraph(field(QByteArray(), " MACROBUTTON NoMacro [Name - jump to next field with F11] ", QByteArray()))
         + paragraph("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> macrobutton </w:instrText>"
                     "</w:r><w:r><w:instrText>AcceptAllChangesShown</w:instrText></w:r><w:r><w:instrText xml:space=\"preserve\"> [Click </w:instrText>"
                     "</w:r><w:r><w:instrText>here]</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>")
         + paragraph(run("a") + field(QByteArray(), " PAGE ", QByteArray()) + field(QByteArray(), " MACROBUTTON Only ", QByteArray())
                     + field(QByteArray(), " MACROBUTTON NoMacro shown ", run("result")) + run("b")),
     QStringLiteral("To:\n[Name - jump to next field with F11]\n[Click here]\naresultb"),
     QStringLiteral("To:&#10;[Name - jump to next field with F11]&#10;[Click here]&#10;aresultb")},
    {"WhiteSpaceAroundTextIsShownOnlyWhenPreserved",
     paragraph("<w:r><w:t>Q4 6.34 </w:t></w:r><w:r><w:t>(1.85, 21.73) </w:t></w:r><w:r><w:t xml:space=\"preserve\"> kept </w:t></w:r>"
               "<w:r><w:t>\tinner  space\n</w:t></w:r>")
         + "<w:p xml:space=\"preserve\"><w:r><w:t> inherited </w:t></w:r><w:r><w:t xml:space=\"default\"> nearest </w:t></w:r></w:p>"
         + paragraph("<w:r><w:t> </w:t></w:r>"),
     QStringLiteral("Q4 6.34(1.85, 21.73) kept inner  space\n inherited nearest"),
     QStringLiteral("Q4 6.34(1.85, 21.73) kept inner  space&#10; inherited nearest")},
    {"MathShowsDelimitersOperatorsAndFractionBars",
     paragraph(math("<m:sSup><m:e><m:d><m:dPr><m:ctrlPr/></m:dPr><m:e>" + mathRun("x+a") + "</m:e></m:d></m:e><m:sup>"
                    + mathRun("n") + "</m:sup></m:sSup>" + mathRun("=")
                    + "<m:nary><m:naryPr><m:chr m:val=\"\xE2\x88\x91\"/><m:limLoc m:val=\"undOvr\"/></m:naryPr><m:sub>"
                    + mathRun("k=0") + "</m:sub><m:sup>" + mathRun("n") + "</m:sup><m:e><m:d><m:e><m:f><m:fPr><m:type m:val=\"noBar\"/>"
                    "</m:fPr><m:num>" + mathRun("n") + "</m:num><m:den>" + mathRun("k") + "</m:den></m:f></m:e></m:d></m:e></m:nary>"))
         + paragraph(math("<m:nary><m:sub>" + mathRun("0") + "</m:sub><m:sup>" + mathRun("1") + "</m:sup><m:e>" + mathRun("f")
                          + "</m:e></m:nary><m:d><m:dPr><m:begChr m:val=\"[\"/><m:endChr m:val=\"\"/></m:dPr><m:e>" + mathRun("a")
                          + "</m:e><m:e>" + mathRun("b") + "</m:e></m:d><m:d><m:dPr><m:begChr m:val=\"{\"/><m:sepChr m:val=\",\"/>"
                          "<m:endChr m:val=\"}\"/></m:dPr><m:e>" + mathRun("1") + "</m:e><m:e>" + mathRun("2") + "</m:e></m:d>"
                          "<m:f><m:num>" + mathRun("p") + "</m:num><m:den>" + mathRun("q") + "</m:den></m:f>")),
     QStringLiteral("(x+a)n=∑k=0n(n¦k)\n∫01f[a|b{1,2}p/q"), QStringLiteral("(x+a)n=∑k=0n(n¦k)&#10;∫01f[a|b{1,2}p/q")},
    {"NoteReferencesShowTheirNumbers",
     paragraph(run("slove") + noteReference("footnoteReference", 1) + run(" end") + noteReference("endnoteReference", 1)
               + run(" again") + noteReference("footnoteReference", 2) + noteReference("endnoteReference", 2))
         + paragraph(noteReference("footnoteReference", 3, " w:customMarkFollows=\"1\"") + run("*")
                     + noteReference("footnoteReference", 4)),
     QStringLiteral("slove1 endi again2ii\n*3"), QStringLiteral("slove1 endi again2ii&#10;*3")},
    {"PrefixesAreResolvedWhereTheyAreDeclared",
     paragraph("<x:r xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><x:t>bound</x:t></x:r>"
               "<w:r xmlns:w=\"urn:example:not-word\"><w:t>foreign</w:t></w:r>"),
     QStringLiteral("bound"), QStringLiteral("bound")},
};

// Each entry becomes a test of its own, such as Rules/CellContent.ReadsAsTextAndMarkup/MathText,
// so one rule can be run alone with a filter. Without the naming function the tests would be
// numbered, and the numbers would shift when an entry is inserted.
INSTANTIATE_TEST_SUITE_P(Rules, CellContent, testing::ValuesIn(cellCases),
                         [](const testing::TestParamInfo<CellCase> &test) { return std::string(test.param.name); });

} // namespace
} // namespace formsift::test
