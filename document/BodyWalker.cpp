/*
 * Walks the XML of a Word document depth first and reports its paragraphs, tables, rows, cells and
 * text to a RowCollector. visit() resolves an element's namespace and passes Word elements to
 * visitWord(), whose handlers come back through visitChildren() for the content. Shared state
 * follows the walk: scope_ holds the namespace declarations in force, deferred_ collects blocks
 * met inside a paragraph until it ends, fields_ tracks open fields, and checkbox_ points to the
 * glyphs of the enclosing checkbox control. Whatever a handler enters or sets for its content must
 * be undone before its siblings are visited.
 */
#include "document/BodyWalker.h"

#include "document/DocumentError.h"
#include "document/ReadBudget.h"
#include "document/SymbolFonts.h"
#include "document/WordAttributes.h"

#include <QVector>
#include <cstring>

namespace formsift {

BodyWalker::BodyWalker(QString fileName, RowCollector &rows) : fileName_(std::move(fileName)), rows_(rows)
{
}

// The root and the body do not pass through visit(), so their namespace declarations are entered
// here. A document without a body adds nothing.
void BodyWalker::walkDocument(const pugi::xml_node &document)
{
    const std::size_t mark = scope_.enter(document);
    if (const pugi::xml_node body = childElement(document, Namespace::Word, "body", scope_)) {
        const std::size_t bodyMark = scope_.enter(body);
        visitChildren(body, 1);
        scope_.leave(bodyMark);
    }
    scope_.leave(mark);
}

// The depth passed in is the element's own; its children are visited one level deeper.
void BodyWalker::visitChildren(const pugi::xml_node &element, int depth)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            visit(child, depth + 1);
    }
}

void BodyWalker::visit(const pugi::xml_node &element, int depth)
{
    // The walk is recursive, so this limit also bounds how much stack a deeply nested document can
    // use.
    if (depth > maxElementDepth)
        throw DocumentError(fileName_, QStringLiteral("文档结构嵌套超过 %1 层，无法读取").arg(maxElementDepth));
    // Entered before the name is resolved, because an element may itself declare the prefix its
    // name uses.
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
        if (std::strcmp(name.local, "t") == 0)
            visitText(element);
        else
            visitChildren(element, depth);
        break;
    default:
        // Elements of other namespaces are looked through, so that Word content wrapped in them,
        // such as a text box in a drawing, is still reached.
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
        // While a paragraph is being read, deferred_ is set and blocks inside it are only noted.
        // Reading them at once would begin a new paragraph or table in rows_ before the current
        // paragraph has ended.
        deferred_ ? deferred_->push_back(element) : visitParagraph(element, depth);
        break;
    case WordElement::Table:
        deferred_ ? deferred_->push_back(element) : visitTable(element, depth);
        break;
    case WordElement::TextBoxContent:
        deferred_ ? deferred_->push_back(element) : visitChildren(element, depth);
        break;
    case WordElement::Row:
        // A row outside a table, or one met while a paragraph is being read, is treated as a plain
        // wrapper: its content is kept but no row begins. Cells outside a row are handled the same
        // way.
        !deferred_ && rows_.inTable() ? visitRow(element, depth) : visitChildren(element, depth);
        break;
    case WordElement::Cell:
        !deferred_ && rows_.inRow() ? visitCell(element, depth) : visitChildren(element, depth);
        break;
    case WordElement::Text:
        visitText(element);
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
    case WordElement::ContentControl:
        visitContentControl(element, depth);
        break;
    }
}

void BodyWalker::visitParagraph(const pugi::xml_node &paragraph, int depth)
{
    const pugi::xml_node properties = childElement(paragraph, Namespace::Word, "pPr", scope_);
    const bool markDeleted = propertyPresent(properties, "rPr", "del");
    std::vector<pugi::xml_node> deferred;
    deferred_ = &deferred;
    rows_.beginParagraph();
    visitChildren(paragraph, depth);
    // Cleared before the noted blocks are visited, so that they are read this time instead of
    // being noted again. Paragraphs inside them then use a list of their own.
    deferred_ = nullptr;
    // A deleted paragraph mark joins this paragraph to the next one, unless text boxes
    // anchored here come between them.
    rows_.endParagraph(markDeleted && deferred.empty());
    for (const pugi::xml_node &element : deferred)
        visitDeferred(paragraph, element, depth);
}

void BodyWalker::visitDeferred(const pugi::xml_node &paragraph, const pugi::xml_node &element, int depth)
{
    // The element was met inside the paragraph: bring back the namespace declarations
    // made on the way down to it before visiting it.
    std::vector<pugi::xml_node> ancestors;
    // Stops at the paragraph, whose own declarations are still in scope while it is being visited.
    for (pugi::xml_node node = element.parent(); node && node != paragraph; node = node.parent())
        ancestors.push_back(node);
    const std::size_t mark = scope_.mark();
    // Outermost first, as on the way down, so that an inner declaration of a prefix overrides an
    // outer one.
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        scope_.enter(*ancestor);
    // Gives the element its true depth: in a paragraph at depth 4, a text box content below two
    // ancestors is visited at 4 + 2 + 1 = 7.
    visit(element, depth + int(ancestors.size()) + 1);
    scope_.leave(mark);
}

void BodyWalker::visitTable(const pugi::xml_node &table, int depth)
{
    // Tested before the table begins, so tableDepth() counts only the tables around it, and
    // nesting up to the limit itself is accepted.
    if (rows_.tableDepth() >= ReadBudget::maxTableDepth)
        throw DocumentError(fileName_, QStringLiteral("表格嵌套超过 %1 层，远超正常表单，拒绝读取").arg(ReadBudget::maxTableDepth));
    rows_.beginTable();
    visitChildren(table, depth);
    rows_.endTable();
}

void BodyWalker::visitRow(const pugi::xml_node &row, int depth)
{
    // A row marked as deleted is left before beginRow(), so it leaves no empty row behind.
    if (propertyPresent(row, "trPr", "del"))
        return;
    rows_.beginRow();
    visitChildren(row, depth);
    rows_.endRow();
}

void BodyWalker::visitCell(const pugi::xml_node &cell, int depth)
{
    const pugi::xml_node properties = childElement(cell, Namespace::Word, "tcPr", scope_);
    // A cell marked as deleted is dropped with its content, before any field state is changed.
    if (childElement(properties, Namespace::Word, "cellDel", scope_))
        return;
    const pugi::xml_node gridSpan = childElement(properties, Namespace::Word, "gridSpan", scope_);
    const auto span = numberValue(attributeValue(gridSpan, "val"));

    // A field never reaches across cells: each cell starts without open fields.
    std::vector<bool> outerFields;
    outerFields.swap(fields_);
    const int outerFieldsInCode = fieldsInCode_;
    fieldsInCode_ = 0;

    // A span that is missing, unreadable or outside 2 to 1000 counts as one column: "3" gives 3,
    // while "0" and "5000" give 1.
    rows_.beginCell(span && *span > 1 && *span <= 1000 ? int(*span) : 1);
    visitChildren(cell, depth);
    rows_.endCell();

    // Fields open around the cell continue after it exactly as they stood.
    fields_.swap(outerFields);
    fieldsInCode_ = outerFieldsInCode;
}

void BodyWalker::visitContentControl(const pugi::xml_node &control, int depth)
{
    const pugi::xml_node properties = childElement(control, Namespace::Word, "sdtPr", scope_);
    const pugi::xml_node checkbox = childElement(properties, Namespace::Word2010, "checkbox", scope_);
    // Other content controls are plain wrappers.
    if (!checkbox) {
        visitChildren(control, depth);
        return;
    }
    const CheckboxGlyphs glyphs(checkbox, scope_);
    // The outer glyphs are put back afterwards, both for nested controls and because checkbox_
    // points to a local object that ends with this call.
    const CheckboxGlyphs *outer = checkbox_;
    checkbox_ = &glyphs;
    visitChildren(control, depth);
    checkbox_ = outer;
}

// The branches are alternatives for the same content, so just one is read, or the text would
// appear twice. The first Choice wins without a look at what it requires; the first Fallback
// serves when there is no Choice.
void BodyWalker::visitAlternateContent(const pugi::xml_node &alternateContent, int depth)
{
    pugi::xml_node choice;
    pugi::xml_node fallback;
    for (pugi::xml_node child = alternateContent.first_child(); child && !choice; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const ElementName name = scope_.resolve(child.name());
        if (name.ns != Namespace::Compatibility)
            continue;
        if (std::strcmp(name.local, "Choice") == 0)
            choice = child;
        else if (!fallback && std::strcmp(name.local, "Fallback") == 0)
            fallback = child;
    }
    const pugi::xml_node branch = choice ? choice : fallback;
    if (!branch)
        return;
    // The branch does not pass through visit(), so its scope is entered here and its level added
    // to the depth.
    const std::size_t mark = scope_.enter(branch);
    visitChildren(branch, depth + 1);
    scope_.leave(mark);
}

void BodyWalker::visitText(const pugi::xml_node &text)
{
    if (!textCounts())
        return;
    for (pugi::xml_node part = text.first_child(); part; part = part.next_sibling()) {
        if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata)
            continue;
        const char *value = part.value();
        if (!checkbox_) {
            rows_.appendText(value, std::strlen(value));
            continue;
        }
        // Split into code points, so that a glyph outside the basic plane reaches the checkbox
        // mapping whole.
        for (const uint character : QString::fromUtf8(value).toUcs4())
            rows_.appendCharacter(checkbox_->read(character, std::string()));
    }
}

void BodyWalker::visitSymbol(const pugi::xml_node &symbol)
{
    if (!textCounts())
        return;
    const auto code = hexCharacter(attributeValue(symbol, "char"));
    // Without a readable character code the symbol adds nothing.
    if (!code)
        return;
    const char *font = attributeValue(symbol, "font");
    const std::string fontName = font ? font : "";
    rows_.appendCharacter(checkbox_ ? checkbox_->read(*code, fontName) : unicodeForSymbol(fontName, *code));
}

// Each open field has a flag in fields_: false in its code part, true in its result. fieldsInCode_
// counts the false flags. With a field nested in another's code, the count goes to 2, drops to 1
// at the inner "separate", and reaches 0 only once the outer code ends too.
void BodyWalker::visitFieldChar(const pugi::xml_node &fieldChar)
{
    const char *type = attributeValue(fieldChar, "fldCharType");
    if (!type)
        return;
    if (std::strcmp(type, "begin") == 0) {
        // Asked before this field is pushed, so the answer depends on the fields around it and not
        // on its own code part.
        if (textCounts())
            appendFormFieldResult(fieldChar);
        fields_.push_back(false);
        ++fieldsInCode_;
    } else if (std::strcmp(type, "separate") == 0) {
        // A stray or repeated "separate" changes nothing, which keeps the count in step with the
        // flags.
        if (!fields_.empty() && !fields_.back()) {
            fields_.back() = true;
            --fieldsInCode_;
        }
    } else if (std::strcmp(type, "end") == 0) {
        if (!fields_.empty()) {
            // A field may end without a "separate"; it is then still counted as being in its code
            // part.
            if (!fields_.back())
                --fieldsInCode_;
            fields_.pop_back();
        }
    }
}

void BodyWalker::appendFormFieldResult(const pugi::xml_node &fieldChar)
{
    // Legacy form checkboxes and drop-downs keep their state in the field's form data
    // and have no result text of their own.
    const pugi::xml_node formData = childElement(fieldChar, Namespace::Word, "ffData", scope_);
    if (!formData)
        return;
    if (const pugi::xml_node checkBox = childElement(formData, Namespace::Word, "checkBox", scope_)) {
        rows_.appendCharacter(legacyCheckboxGlyph(checkBox, scope_));
        return;
    }
    const pugi::xml_node dropDown = childElement(formData, Namespace::Word, "ddList", scope_);
    if (!dropDown)
        return;
    const auto chosen = numberValue(attributeValue(childElement(dropDown, Namespace::Word, "result", scope_), "val"));
    // The result is a zero-based index, and a missing one means the first entry. With 1, the first
    // entry lowers the index to 0 and the second is written. An index beyond the list, or a
    // negative one, writes nothing.
    long index = chosen ? *chosen : 0;
    for (pugi::xml_node entry = dropDown.first_child(); entry; entry = entry.next_sibling()) {
        const ElementName name = scope_.resolve(entry.name());
        if (entry.type() != pugi::node_element || name.ns != Namespace::Word || std::strcmp(name.local, "listEntry") != 0)
            continue;
        if (index-- == 0) {
            if (const char *value = attributeValue(entry, "val"))
                rows_.appendText(value, std::strlen(value));
            return;
        }
    }
}

bool BodyWalker::propertyPresent(const pugi::xml_node &element, const char *properties, const char *property) const
{
    // Only the presence of the property counts; its attributes are not read.
    return bool(childElement(childElement(element, Namespace::Word, properties, scope_), Namespace::Word, property, scope_));
}

} // namespace formsift
