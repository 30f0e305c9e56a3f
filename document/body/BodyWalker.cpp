/*
 * Walks the body recursively and reports what it finds to the row collector. Each element passes
 * through visit, which tracks namespaces and depth and hands it to the method for its meaning;
 * unknown elements are read through to their children. Paragraphs, tables and text boxes met
 * inside an open paragraph are put off until it ends. State such as open fields, hidden text, the
 * paragraph style and the current checkbox is saved and restored around the element it belongs to,
 * so nested content cannot disturb its surroundings.
 */
#include "document/body/BodyWalker.h"

#include "document/DocumentError.h"
#include "document/body/MathCharacters.h"
#include "document/body/MergedCells.h"
#include "document/package/ReadBudget.h"
#include "document/text/CheckboxGlyphs.h"
#include "document/text/FieldCode.h"
#include "document/text/OuterSpace.h"
#include "document/text/SymbolFonts.h"
#include "document/wordml/AlternateContent.h"
#include "document/wordml/WordAttributes.h"

#include <QVector>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace formsift {

namespace {

// A missing attribute (null) counts as off, and so does any other spelling, such as "TRUE".
bool onValue(const char *value)
{
    return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0 || std::strcmp(value, "on") == 0);
}

} // namespace

BodyWalker::BodyWalker(QString fileName, RowCollector &rows, RelatedParts &parts)
    : fileName_(std::move(fileName)), rows_(rows), parts_(parts), visibility_(parts, scope_)
{
}

BodyWalker::~BodyWalker() = default;

void BodyWalker::walkDocument(const pugi::xml_node &document)
{
    const std::size_t mark = scope_.enter(document);
    if (const pugi::xml_node body = childElement(document, Namespace::Word, "body", scope_)) {
        const std::size_t bodyMark = scope_.enter(body);
        for (pugi::xml_node child = body.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            // Note references are numbered by the body child they lie in, however deep inside it
            // they are.
            topLevel_ = child;
            visit(child, 2);
            // Checked after the visit, so that notes inside the element that ends a section still
            // count in that section.
            if (notes_ && child == notes_->sectionEnd())
                notes_->leaveSection();
        }
        scope_.leave(bodyMark);
    }
    scope_.leave(mark);
}

void BodyWalker::visitChildren(const pugi::xml_node &element, int depth)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            visit(child, depth + 1);
    }
}

void BodyWalker::visit(const pugi::xml_node &element, int depth)
{
    // The walk recurses once or more per level, so this bound protects the call stack. Depth 1536
    // is still read, 1537 throws.
    if (depth > maxElementDepth)
        throw DocumentError(fileName_, QStringLiteral("文档结构嵌套超过 %1 层，无法读取").arg(maxElementDepth));
    // Entered before the name is resolved, because an element may declare the very prefix it uses.
    const std::size_t mark = scope_.enter(element);
    const ElementName name = scope_.resolve(element.name());
    switch (name.ns) {
    case Namespace::Word:
        visitWord(element, classifyWordElement(name.local), depth);
        break;
    case Namespace::Compatibility:
        if (std::strcmp(name.local, "AlternateContent") == 0)
            visitAlternateContent(element, depth);
        else
            visitChildren(element, depth);
        break;
    case Namespace::Math:
        visitMath(element, name.local, depth);
        break;
    default:
        visitChildren(element, depth);
        break;
    }
    scope_.leave(mark);
}

void BodyWalker::visitWord(const pugi::xml_node &element, WordElement meaning, int depth)
{
    switch (meaning) {
    case WordElement::Transparent:
        visitChildren(element, depth);
        break;
    case WordElement::Skipped:
        break;
    case WordElement::Paragraph:
        // While a paragraph is open, deferred_ is set and block content only joins the queue;
        // visitParagraph therefore never runs inside another open paragraph.
        deferred_ ? deferred_->push_back(element) : visitParagraph(element, depth);
        break;
    case WordElement::Table:
        deferred_ ? deferred_->push_back(element) : visitTable(element, depth);
        break;
    case WordElement::TextBoxContent:
        deferred_ ? deferred_->push_back(element) : visitChildren(element, depth);
        break;
    case WordElement::Row:
        // A row outside a table, or inside an open paragraph, is no row for the collector: its
        // children are read as if the tag were not there. Cells outside a row are treated
        // likewise.
        !deferred_ && rows_.inTable() ? visitRow(element, depth) : visitChildren(element, depth);
        break;
    case WordElement::Cell:
        !deferred_ && rows_.inRow() ? visitCell(element, depth) : visitChildren(element, depth);
        break;
    case WordElement::Run:
        visitRun(element, depth);
        break;
    case WordElement::Text:
        visitText(element, true);
        break;
    case WordElement::Tab:
        if (textCounts())
            rows_.appendText("\t", 1);
        break;
    case WordElement::LineBreak:
        if (textCounts())
            rows_.appendText("\n", 1);
        break;
    case WordElement::NoBreakHyphen:
        if (textCounts())
            rows_.appendText("-", 1);
        break;
    case WordElement::Symbol:
        visitSymbol(element);
        break;
    case WordElement::FieldChar:
        visitFieldChar(element);
        break;
    case WordElement::FieldCode:
        // Collected whether or not text counts here, since the code is needed when the field ends.
        fields_.appendCode(element);
        break;
    case WordElement::FootnoteReference:
        visitNoteReference(element, NoteKind::Footnote);
        break;
    case WordElement::EndnoteReference:
        visitNoteReference(element, NoteKind::Endnote);
        break;
    case WordElement::ContentControl:
        visitContentControl(element, depth);
        break;
    }
}

// Reads the paragraph's inline content between beginParagraph and endParagraph, then the block
// content queued meanwhile. The order matters: the collector must have closed this paragraph
// before a text box opens paragraphs of its own.
void BodyWalker::visitParagraph(const pugi::xml_node &paragraph, int depth)
{
    const pugi::xml_node properties = childElement(paragraph, Namespace::Word, "pPr", scope_);
    const char *outerStyle = paragraphStyle_;
    // Runs inside the paragraph look here for the style that may hide them. The pointer refers to
    // the parsed document, which must outlive the walk.
    paragraphStyle_ = attributeValue(childElement(properties, Namespace::Word, "pStyle", scope_), "val");
    const pugi::xml_node markProperties = childElement(properties, Namespace::Word, "rPr", scope_);
    const bool markDeleted = bool(childElement(markProperties, Namespace::Word, "del", scope_));
    std::vector<pugi::xml_node> deferred;
    deferred_ = &deferred;
    rows_.beginParagraph();
    const bool markHidden = rows_.recordingText() && visibility_.hiddenBy(markProperties, paragraphStyle_);
    visitChildren(paragraph, depth);
    // Null is the right value to return to, as this method is reached only with no paragraph open.
    // It also lets the queued elements be visited rather than queued again.
    deferred_ = nullptr;
    // A deleted or hidden paragraph mark joins this paragraph to the next one, unless text
    // boxes anchored here come between them.
    rows_.endParagraph((markDeleted || markHidden) && deferred.empty());
    // Restored before the queued elements are read, so they do not inherit this paragraph's style.
    paragraphStyle_ = outerStyle;
    for (const pugi::xml_node &element : deferred)
        visitDeferred(paragraph, element, depth);
}

void BodyWalker::visitDeferred(const pugi::xml_node &paragraph, const pugi::xml_node &element, int depth)
{
    // The element was met inside the paragraph: bring back the namespace declarations
    // made on the way down to it before visiting it.
    std::vector<pugi::xml_node> ancestors;
    // Collected from the inside out and entered in reverse, so that inner declarations override
    // outer ones. The paragraph itself is left out because its scope is still entered.
    for (pugi::xml_node node = element.parent(); node && node != paragraph; node = node.parent())
        ancestors.push_back(node);
    const std::size_t mark = scope_.mark();
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        scope_.enter(*ancestor);
    // Gives the depth a direct descent would have reached: an element under four wrappers in a
    // paragraph at depth 5 is visited at 5 + 4 + 1 = 10.
    visit(element, depth + int(ancestors.size()) + 1);
    scope_.leave(mark);
}

void BodyWalker::visitTable(const pugi::xml_node &table, int depth)
{
    if (rows_.tableDepth() >= ReadBudget::maxTableDepth)
        throw DocumentError(fileName_, QStringLiteral("表格嵌套超过 %1 层，远超正常表单，拒绝读取").arg(ReadBudget::maxTableDepth));
    rows_.beginTable();
    visitChildren(table, depth);
    rows_.endTable();
}

void BodyWalker::visitRow(const pugi::xml_node &row, int depth)
{
    // A row whose deletion is tracked is gone once changes are accepted, along with everything in
    // it.
    if (propertyPresent(row, "trPr", "del"))
        return;
    // The count belongs to one row. A table nested in a cell starts its rows at zero and gives the
    // outer row its count back.
    const int outerAbsorbed = absorbedCells_;
    absorbedCells_ = 0;
    rows_.beginRow();
    visitChildren(row, depth);
    rows_.endRow();
    absorbedCells_ = outerAbsorbed;
}

// Reports one cell, together with the content of the cells merged into it. Those cells are read
// here, inside the same beginCell and endCell, and absorbedCells_ makes visitRow's walk pass over
// them when it reaches them.
void BodyWalker::visitCell(const pugi::xml_node &cell, int depth)
{
    const pugi::xml_node properties = childElement(cell, Namespace::Word, "tcPr", scope_);
    // With two joined cells the count is 2 after the first cell; the next two continuing cells
    // lower it to 1 and 0 and report nothing, as their content has already been read.
    if (absorbedCells_ > 0 && continuesMerge(properties, scope_)) {
        --absorbedCells_;
        return;
    }
    if (childElement(properties, Namespace::Word, "cellDel", scope_))
        return;
    const CellCover cover = cellCover(cell, properties, scope_);

    // A field never reaches across cells: each cell starts without open fields.
    ComplexFields outerFields = std::exchange(fields_, ComplexFields());
    rows_.beginCell(cover.span);
    visitChildren(cell, depth);
    for (const pugi::xml_node &next : cover.joined) {
        fields_ = ComplexFields();
        // Joined cells are reached without going through visit, so their namespace declarations
        // have to be entered here.
        const std::size_t mark = scope_.enter(next);
        visitChildren(next, depth);
        scope_.leave(mark);
    }
    rows_.endCell();
    // Replaces any count left from an earlier cell; a cell that joins none sets it to zero.
    absorbedCells_ = int(cover.joined.size());
    fields_ = std::move(outerFields);
}

void BodyWalker::visitContentControl(const pugi::xml_node &control, int depth)
{
    const pugi::xml_node properties = childElement(control, Namespace::Word, "sdtPr", scope_);
    if (visibility_.showsPromptOnly(control, properties)) {
        // Its tables, rows and cells stay; its text is not there.
        const bool outerHidden = hidden_;
        hidden_ = true;
        visitChildren(control, depth);
        hidden_ = outerHidden;
        return;
    }
    // A control without a checkbox leaves checkbox_ alone, so one nested in a checkbox control is
    // still read with the outer glyphs.
    const pugi::xml_node checkbox = childElement(properties, Namespace::Word2010, "checkbox", scope_);
    if (!checkbox) {
        visitChildren(control, depth);
        return;
    }
    const CheckboxGlyphs glyphs(checkbox, scope_);
    const CheckboxGlyphs *outer = checkbox_;
    // Points to a local object, so it must be put back before this method returns.
    checkbox_ = &glyphs;
    visitChildren(control, depth);
    checkbox_ = outer;
}

void BodyWalker::visitAlternateContent(const pugi::xml_node &alternateContent, int depth)
{
    const pugi::xml_node branch = chosenBranch(alternateContent, scope_);
    // With no branch to read, the element adds nothing.
    if (!branch)
        return;
    const std::size_t mark = scope_.enter(branch);
    // The branch is one level of its own, though visit is not called for it; depth + 1 keeps the
    // count equal to the real nesting.
    visitChildren(branch, depth + 1);
    scope_.leave(mark);
}

void BodyWalker::visitRun(const pugi::xml_node &run, int depth)
{
    const bool outerHidden = hidden_;
    // Formatting is looked up only where it can matter: a run inside hidden content is hidden
    // already, and elsewhere no text is being recorded.
    if (!hidden_ && rows_.recordingText())
        hidden_ = visibility_.hiddenBy(childElement(run, Namespace::Word, "rPr", scope_), paragraphStyle_);
    visitChildren(run, depth);
    hidden_ = outerHidden;
}

// Appends the character data directly under a text element. Word text is passed through
// withoutOuterSpace first; math text keeps its spaces.
void BodyWalker::visitText(const pugi::xml_node &text, bool dropsOuterSpace)
{
    if (!textCounts())
        return;
    for (pugi::xml_node part = text.first_child(); part; part = part.next_sibling()) {
        if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata)
            continue;
        const std::string_view value = dropsOuterSpace ? withoutOuterSpace(text, part.value()) : part.value();
        if (!checkbox_) {
            rows_.appendText(value.data(), value.size());
            continue;
        }
        // Going through UTF-32 gives the checkbox whole characters; one beyond U+FFFF would
        // otherwise arrive as two surrogates. No font is known here, hence the empty name.
        for (const uint character : QString::fromUtf8(value.data(), int(value.size())).toUcs4())
            rows_.appendCharacter(checkbox_->read(character, std::string()));
    }
}

// Writes a formula as a line of text, adding the signs that its structure implies but its text
// does not hold. Elements without a case of their own are read through to their children.
void BodyWalker::visitMath(const pugi::xml_node &element, const char *localName, int depth)
{
    if (std::strcmp(localName, "t") == 0) {
        visitText(element, false);
    } else if (std::strcmp(localName, "d") == 0) {
        // Delimiters around the arguments, a separator between them.
        const MathDelimiters delimiters = mathDelimiters(element, scope_);
        appendMath(delimiters.begin);
        bool first = true;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (!isMath(child, "e", scope_))
                continue;
            // Written before each argument but the first, so three arguments get two separators,
            // and a single one gets none.
            if (!first)
                appendMath(delimiters.separator);
            first = false;
            visit(child, depth + 1);
        }
        appendMath(delimiters.end);
    } else if (std::strcmp(localName, "nary") == 0) {
        // The operator comes first, then its limits and operand in document order.
        appendMath(naryOperator(element, scope_));
        visitChildren(element, depth);
    } else if (std::strcmp(localName, "f") == 0) {
        const char *bar = fractionBar(element, scope_);
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            // Placed just ahead of the denominator, so the numerator before it and the denominator
            // after it read as one line.
            if (isMath(child, "den", scope_))
                appendMath(bar);
            visit(child, depth + 1);
        }
    } else {
        visitChildren(element, depth);
    }
}

void BodyWalker::appendMath(const char *text)
{
    // The text must not be null; an empty one means there is no sign to write.
    if (textCounts() && *text)
        rows_.appendText(text, std::strlen(text));
}

void BodyWalker::visitSymbol(const pugi::xml_node &symbol)
{
    if (!textCounts())
        return;
    const auto code = hexCharacter(attributeValue(symbol, "char"));
    // A missing or unreadable character code adds nothing.
    if (!code)
        return;
    const char *font = attributeValue(symbol, "font");
    const std::string fontName = font ? font : "";
    // Inside a checkbox control its own glyphs decide what the symbol shows; elsewhere the font
    // does.
    rows_.appendCharacter(checkbox_ ? checkbox_->read(*code, fontName) : unicodeForSymbol(fontName, *code));
}

// Follows a complex field through its begin, separate and end marks. The marks are tracked even
// where text does not count, so that begin and end stay paired.
void BodyWalker::visitFieldChar(const pugi::xml_node &fieldChar)
{
    const char *type = attributeValue(fieldChar, "fldCharType");
    if (!type)
        return;
    if (std::strcmp(type, "begin") == 0) {
        // Must come before fields_.begin(): from then on the walk is inside the field code, where
        // text does not count.
        if (textCounts())
            appendFormFieldResult(fieldChar, scope_, rows_);
        fields_.begin();
    } else if (std::strcmp(type, "separate") == 0) {
        fields_.separate();
    } else if (std::strcmp(type, "end") == 0) {
        // The field is closed before textCounts is asked, so its own code no longer suppresses the
        // prompt; an outer field still in its code does.
        const std::optional<std::string> codeWithoutResult = fields_.end();
        if (codeWithoutResult && textCounts()) {
            const std::string prompt = promptOfFieldWithoutResult(*codeWithoutResult);
            rows_.appendText(prompt.data(), prompt.size());
        }
    }
}

void BodyWalker::visitNoteReference(const pugi::xml_node &reference, NoteKind kind)
{
    // A custom mark is the text of the run that follows; it takes no number.
    if (onValue(attributeValue(reference, "customMarkFollows")))
        return;
    // Created at the first numbered reference, so a document without notes never sets up
    // numbering.
    if (!notes_)
        notes_ = std::make_unique<NoteNumbering>(parts_, scope_);
    // The number is taken before asking whether text counts. If a reference outside any table
    // takes 1, the next one, in a cell, must show 2.
    const std::string mark = notes_->next(kind, topLevel_);
    if (textCounts())
        rows_.appendText(mark.data(), mark.size());
}

bool BodyWalker::propertyPresent(const pugi::xml_node &element, const char *properties, const char *property) const
{
    // Tests presence alone and ignores any value the property carries.
    return bool(childElement(childElement(element, Namespace::Word, properties, scope_), Namespace::Word, property, scope_));
}

} // namespace formsift
