#include "document/body/BodyWalker.h"

#include "document/DocumentError.h"
#include "document/package/ReadBudget.h"
#include "document/text/FieldCode.h"
#include "document/text/SymbolFonts.h"
#include "document/wordml/WordAttributes.h"

#include <QVector>
#include <algorithm>
#include <cstring>

namespace formsift {

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool onValue(const char *value)
{
    return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0 || std::strcmp(value, "on") == 0);
}

// Whether xml:space="preserve" holds for the element: set on it or on its nearest
// ancestor that sets xml:space at all.
bool preservesSpace(pugi::xml_node element)
{
    for (; element; element = element.parent()) {
        if (const pugi::xml_attribute space = element.attribute("xml:space"))
            return std::strcmp(space.value(), "preserve") == 0;
    }
    return false;
}

// A cell that w:hMerge joins to the cell before it.
bool continuesMerge(const pugi::xml_node &cellProperties, const NamespaceScope &scope)
{
    const pugi::xml_node merge = childElement(cellProperties, Namespace::Word, "hMerge", scope);
    const char *value = attributeValue(merge, "val");
    return merge && (!value || std::strcmp(value, "continue") == 0);
}

int gridSpan(const pugi::xml_node &cellProperties, const NamespaceScope &scope)
{
    const auto span = numberValue(attributeValue(childElement(cellProperties, Namespace::Word, "gridSpan", scope), "val"));
    return span && *span > 1 && *span <= 1000 ? int(*span) : 1;
}

// The character an Office Math property gives (m:begChr and the like): fallback when the
// property or its value is missing, nothing when its value is empty.
const char *mathCharacter(const pugi::xml_node &properties, const char *name, const char *fallback,
                          const NamespaceScope &scope)
{
    const char *value = attributeValue(childElement(properties, Namespace::Math, name, scope), "val");
    return value ? value : fallback;
}

bool isMath(const pugi::xml_node &element, const char *localName, const NamespaceScope &scope)
{
    if (element.type() != pugi::node_element)
        return false;
    const ElementName name = scope.resolve(element.name());
    return name.ns == Namespace::Math && std::strcmp(name.local, localName) == 0;
}

} // namespace

BodyWalker::BodyWalker(QString fileName, RowCollector &rows, RelatedParts &parts)
    : fileName_(std::move(fileName)), rows_(rows), parts_(parts)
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
            topLevel_ = child;
            visit(child, 2);
            if (notes_ && child == notes_->sectionEnd())
                notes_->leaveSection();
        }
        scope_.leave(bodyMark);
    }
    scope_.leave(mark);
}

const StyleSheet &BodyWalker::styles()
{
    if (!styles_)
        styles_ = std::make_unique<StyleSheet>(parts_.root("styles"));
    return *styles_;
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
    if (depth > maxElementDepth)
        throw DocumentError(fileName_, QStringLiteral("文档结构嵌套超过 %1 层，无法读取").arg(maxElementDepth));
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
        deferred_ ? deferred_->push_back(element) : visitParagraph(element, depth);
        break;
    case WordElement::Table:
        deferred_ ? deferred_->push_back(element) : visitTable(element, depth);
        break;
    case WordElement::TextBoxContent:
        deferred_ ? deferred_->push_back(element) : visitChildren(element, depth);
        break;
    case WordElement::Row:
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
        visitFieldCode(element);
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

void BodyWalker::visitParagraph(const pugi::xml_node &paragraph, int depth)
{
    const pugi::xml_node properties = childElement(paragraph, Namespace::Word, "pPr", scope_);
    const char *outerStyle = paragraphStyle_;
    paragraphStyle_ = attributeValue(childElement(properties, Namespace::Word, "pStyle", scope_), "val");
    const pugi::xml_node markProperties = childElement(properties, Namespace::Word, "rPr", scope_);
    const bool markDeleted = bool(childElement(markProperties, Namespace::Word, "del", scope_));
    std::vector<pugi::xml_node> deferred;
    deferred_ = &deferred;
    rows_.beginParagraph();
    const bool markHidden = rows_.recordingText() && hiddenBy(markProperties);
    visitChildren(paragraph, depth);
    deferred_ = nullptr;
    // A deleted or hidden paragraph mark joins this paragraph to the next one, unless text
    // boxes anchored here come between them.
    rows_.endParagraph((markDeleted || markHidden) && deferred.empty());
    paragraphStyle_ = outerStyle;
    for (const pugi::xml_node &element : deferred)
        visitDeferred(paragraph, element, depth);
}

void BodyWalker::visitDeferred(const pugi::xml_node &paragraph, const pugi::xml_node &element, int depth)
{
    // The element was met inside the paragraph: bring back the namespace declarations
    // made on the way down to it before visiting it.
    std::vector<pugi::xml_node> ancestors;
    for (pugi::xml_node node = element.parent(); node && node != paragraph; node = node.parent())
        ancestors.push_back(node);
    const std::size_t mark = scope_.mark();
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        scope_.enter(*ancestor);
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
    if (propertyPresent(row, "trPr", "del"))
        return;
    const int outerAbsorbed = absorbedCells_;
    absorbedCells_ = 0;
    rows_.beginRow();
    visitChildren(row, depth);
    rows_.endRow();
    absorbedCells_ = outerAbsorbed;
}

void BodyWalker::visitCell(const pugi::xml_node &cell, int depth)
{
    const pugi::xml_node properties = childElement(cell, Namespace::Word, "tcPr", scope_);
    if (absorbedCells_ > 0 && continuesMerge(properties, scope_)) {
        --absorbedCells_;
        return;
    }
    if (childElement(properties, Namespace::Word, "cellDel", scope_))
        return;
    int span = gridSpan(properties, scope_);
    // The cells right after a cell that starts a w:hMerge, which continue it, are read as part of it.
    std::vector<pugi::xml_node> merged;
    const char *merge = attributeValue(childElement(properties, Namespace::Word, "hMerge", scope_), "val");
    const bool startsMerge = merge && std::strcmp(merge, "restart") == 0;
    for (pugi::xml_node next = startsMerge ? cell.next_sibling() : pugi::xml_node(); next; next = next.next_sibling()) {
        if (next.type() != pugi::node_element)
            continue;
        const ElementName name = scope_.resolve(next.name());
        if (name.ns != Namespace::Word || std::strcmp(name.local, "tc") != 0)
            break;
        const pugi::xml_node nextProperties = childElement(next, Namespace::Word, "tcPr", scope_);
        if (!continuesMerge(nextProperties, scope_))
            break;
        merged.push_back(next);
        span = std::min(span + gridSpan(nextProperties, scope_), 1000);
    }

    // A field never reaches across cells: each cell starts without open fields.
    std::vector<Field> outerFields;
    outerFields.swap(fields_);
    const int outerFieldsInCode = fieldsInCode_;
    fieldsInCode_ = 0;

    rows_.beginCell(span);
    visitChildren(cell, depth);
    for (const pugi::xml_node &next : merged) {
        fields_.clear();
        fieldsInCode_ = 0;
        const std::size_t mark = scope_.enter(next);
        visitChildren(next, depth);
        scope_.leave(mark);
    }
    rows_.endCell();
    absorbedCells_ = int(merged.size());

    fields_.swap(outerFields);
    fieldsInCode_ = outerFieldsInCode;
}

void BodyWalker::visitContentControl(const pugi::xml_node &control, int depth)
{
    const pugi::xml_node properties = childElement(control, Namespace::Word, "sdtPr", scope_);
    if (showsPromptOnly(control, properties)) {
        // Its tables, rows and cells stay; its text is not there.
        const bool outerHidden = hidden_;
        hidden_ = true;
        visitChildren(control, depth);
        hidden_ = outerHidden;
        return;
    }
    const pugi::xml_node checkbox = childElement(properties, Namespace::Word2010, "checkbox", scope_);
    if (!checkbox) {
        visitChildren(control, depth);
        return;
    }
    const CheckboxGlyphs glyphs(checkbox, scope_);
    const CheckboxGlyphs *outer = checkbox_;
    checkbox_ = &glyphs;
    visitChildren(control, depth);
    checkbox_ = outer;
}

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
    const std::size_t mark = scope_.enter(branch);
    visitChildren(branch, depth + 1);
    scope_.leave(mark);
}

void BodyWalker::visitRun(const pugi::xml_node &run, int depth)
{
    const bool outerHidden = hidden_;
    if (!hidden_ && rows_.recordingText())
        hidden_ = hiddenBy(childElement(run, Namespace::Word, "rPr", scope_));
    visitChildren(run, depth);
    hidden_ = outerHidden;
}

bool BodyWalker::hiddenBy(const pugi::xml_node &properties)
{
    // Direct formatting says it outright; otherwise the styles decide, when there are any.
    const char *characterStyle = nullptr;
    for (pugi::xml_node property = properties.first_child(); property; property = property.next_sibling()) {
        if (property.type() != pugi::node_element)
            continue;
        const char *name = property.name();
        const char *local = localPart(name);
        if (local[0] == 'v' && std::strcmp(local, "vanish") == 0 && scope_.resolve(name).ns == Namespace::Word)
            return isOn(property);
        if (local[0] == 'r' && std::strcmp(local, "rStyle") == 0 && scope_.resolve(name).ns == Namespace::Word)
            characterStyle = attributeValue(property, "val");
    }
    return stylesMayHide() && styles().hides(paragraphStyle_, characterStyle);
}

bool BodyWalker::stylesMayHide()
{
    if (!stylesMayHide_)
        stylesMayHide_ = styles_ || parts_.mayHold("styles", "vanish");
    return *stylesMayHide_;
}

void BodyWalker::visitText(const pugi::xml_node &text, bool dropsOuterSpace)
{
    if (!textCounts())
        return;
    for (pugi::xml_node part = text.first_child(); part; part = part.next_sibling()) {
        if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata)
            continue;
        const char *value = part.value();
        std::size_t length = std::strlen(value);
        // Word does not show white space around a text unless told to keep it.
        if (dropsOuterSpace && length > 0 && (isXmlSpace(value[0]) || isXmlSpace(value[length - 1]))
            && !preservesSpace(text)) {
            while (length > 0 && isXmlSpace(value[length - 1]))
                --length;
            while (length > 0 && isXmlSpace(*value)) {
                ++value;
                --length;
            }
        }
        if (!checkbox_) {
            rows_.appendText(value, length);
            continue;
        }
        for (const uint character : QString::fromUtf8(value, int(length)).toUcs4())
            rows_.appendCharacter(checkbox_->read(character, std::string()));
    }
}

void BodyWalker::visitMath(const pugi::xml_node &element, const char *localName, int depth)
{
    if (std::strcmp(localName, "t") == 0) {
        visitText(element, false);
    } else if (std::strcmp(localName, "d") == 0) {
        // Delimiters around the arguments, a separator between them.
        const pugi::xml_node properties = childElement(element, Namespace::Math, "dPr", scope_);
        const char *separator = mathCharacter(properties, "sepChr", "|", scope_);
        appendMath(mathCharacter(properties, "begChr", "(", scope_));
        bool first = true;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (!isMath(child, "e", scope_))
                continue;
            if (!first)
                appendMath(separator);
            first = false;
            visit(child, depth + 1);
        }
        appendMath(mathCharacter(properties, "endChr", ")", scope_));
    } else if (std::strcmp(localName, "nary") == 0) {
        appendMath(mathCharacter(childElement(element, Namespace::Math, "naryPr", scope_), "chr", "\xE2\x88\xAB", scope_));
        visitChildren(element, depth);
    } else if (std::strcmp(localName, "f") == 0) {
        // A fraction without a bar (a binomial coefficient) is written n¦k, as Word's linear format writes it.
        const char *type = attributeValue(
            childElement(childElement(element, Namespace::Math, "fPr", scope_), Namespace::Math, "type", scope_), "val");
        const char *bar = type && std::strcmp(type, "noBar") == 0 ? "\xC2\xA6" : "/";
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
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
    if (textCounts() && *text)
        rows_.appendText(text, std::strlen(text));
}

void BodyWalker::visitSymbol(const pugi::xml_node &symbol)
{
    if (!textCounts())
        return;
    const auto code = hexCharacter(attributeValue(symbol, "char"));
    if (!code)
        return;
    const char *font = attributeValue(symbol, "font");
    const std::string fontName = font ? font : "";
    rows_.appendCharacter(checkbox_ ? checkbox_->read(*code, fontName) : unicodeForSymbol(fontName, *code));
}

void BodyWalker::visitFieldChar(const pugi::xml_node &fieldChar)
{
    const char *type = attributeValue(fieldChar, "fldCharType");
    if (!type)
        return;
    if (std::strcmp(type, "begin") == 0) {
        if (textCounts())
            appendFormFieldResult(fieldChar);
        fields_.emplace_back();
        ++fieldsInCode_;
    } else if (std::strcmp(type, "separate") == 0) {
        if (!fields_.empty() && !fields_.back().pastCode) {
            fields_.back().pastCode = true;
            fields_.back().code.clear();
            --fieldsInCode_;
        }
    } else if (std::strcmp(type, "end") == 0) {
        if (!fields_.empty()) {
            const Field field = std::move(fields_.back());
            fields_.pop_back();
            if (!field.pastCode) {
                --fieldsInCode_;
                if (textCounts()) {
                    const std::string prompt = promptOfFieldWithoutResult(field.code);
                    rows_.appendText(prompt.data(), prompt.size());
                }
            }
        }
    }
}

void BodyWalker::visitFieldCode(const pugi::xml_node &fieldCode)
{
    if (fields_.empty() || fields_.back().pastCode)
        return;
    for (pugi::xml_node part = fieldCode.first_child(); part; part = part.next_sibling()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            fields_.back().code += part.value();
    }
}

void BodyWalker::visitNoteReference(const pugi::xml_node &reference, NoteKind kind)
{
    // A custom mark is the text of the run that follows; it takes no number.
    if (onValue(attributeValue(reference, "customMarkFollows")))
        return;
    if (!notes_)
        notes_ = std::make_unique<NoteNumbering>(parts_, scope_);
    const std::string mark = notes_->next(kind, topLevel_);
    if (textCounts())
        rows_.appendText(mark.data(), mark.size());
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

bool BodyWalker::showsPromptOnly(const pugi::xml_node &control, const pugi::xml_node &properties)
{
    // Programs that fill controls may leave the flag set over a real answer: the content
    // counts as the prompt only when all its text is in the placeholder style.
    const pugi::xml_node showing = childElement(properties, Namespace::Word, "showingPlcHdr", scope_);
    if (!showing || !isOn(showing))
        return false;
    const pugi::xml_node content = childElement(control, Namespace::Word, "sdtContent", scope_);
    if (!content)
        return false;
    const std::size_t mark = scope_.enter(content);
    const bool prompt = promptOnly(content);
    scope_.leave(mark);
    return prompt;
}

bool BodyWalker::promptOnly(const pugi::xml_node &content)
{
    for (pugi::xml_node child = content.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::size_t mark = scope_.enter(child);
        const ElementName name = scope_.resolve(child.name());
        bool prompt = true;
        if (name.ns == Namespace::Word && std::strcmp(name.local, "r") == 0) {
            bool hasText = false;
            for (pugi::xml_node text = child.first_child(); text && !hasText; text = text.next_sibling()) {
                const ElementName textName = scope_.resolve(text.name());
                hasText = text.type() == pugi::node_element && textName.ns == Namespace::Word
                          && std::strcmp(textName.local, "t") == 0 && *text.child_value();
            }
            const char *style = attributeValue(
                childElement(childElement(child, Namespace::Word, "rPr", scope_), Namespace::Word, "rStyle", scope_), "val");
            prompt = !hasText || (style && styles().isPlaceholder(style));
        } else {
            prompt = promptOnly(child);
        }
        scope_.leave(mark);
        if (!prompt)
            return false;
    }
    return true;
}

bool BodyWalker::propertyPresent(const pugi::xml_node &element, const char *properties, const char *property) const
{
    return bool(childElement(childElement(element, Namespace::Word, properties, scope_), Namespace::Word, property, scope_));
}

} // namespace formsift
