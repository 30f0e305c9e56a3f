/*
 * Keeps the open fields as a stack and counts how many of them are still in their code, so that
 * asking whether text shows needs no scan. A begin pushes a field, and separate and end act on the
 * top one. Legacy form fields are read apart from that stack, straight from the XML of their begin
 * character.
 */
#include "document/body/ComplexFields.h"

#include "document/rows/RowCollector.h"
#include "document/text/CheckboxGlyphs.h"
#include "document/wordml/Namespaces.h"
#include "document/wordml/WordAttributes.h"

#include <cstring>

namespace formsift {

void ComplexFields::begin()
{
    fields_.emplace_back();
    ++inCode_;
}

void ComplexFields::separate()
{
    // A repeated separate must not lower the count twice, or an outer field still in its code
    // would start to show.
    if (!fields_.empty() && !fields_.back().pastCode) {
        fields_.back().pastCode = true;
        fields_.back().code.clear();
        --inCode_;
    }
}

std::optional<std::string> ComplexFields::end()
{
    if (fields_.empty())
        return std::nullopt;
    Field field = std::move(fields_.back());
    fields_.pop_back();
    if (field.pastCode)
        return std::nullopt;
    // No separate came, so this field still holds its share of the count. For begin, begin,
    // separate, end, end the count runs 1, 2, 1, 1, 0, and only the last end returns code.
    --inCode_;
    return std::move(field.code);
}

void ComplexFields::appendCode(const pugi::xml_node &fieldCode)
{
    if (fields_.empty() || fields_.back().pastCode)
        return;
    for (pugi::xml_node part = fieldCode.first_child(); part; part = part.next_sibling()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            fields_.back().code += part.value();
    }
}

void appendFormFieldResult(const pugi::xml_node &fieldChar, const NamespaceScope &scope, RowCollector &rows)
{
    const pugi::xml_node formData = childElement(fieldChar, Namespace::Word, "ffData", scope);
    if (!formData)
        return;
    if (const pugi::xml_node checkBox = childElement(formData, Namespace::Word, "checkBox", scope)) {
        rows.appendCharacter(legacyCheckboxGlyph(checkBox, scope));
        return;
    }
    const pugi::xml_node dropDown = childElement(formData, Namespace::Word, "ddList", scope);
    if (!dropDown)
        return;
    const auto chosen = numberValue(attributeValue(childElement(dropDown, Namespace::Word, "result", scope), "val"));
    // Without a result the first entry is chosen. A result of 2 passes over two entries and takes
    // the third; a negative one, or one past the last entry, appends nothing.
    long index = chosen ? *chosen : 0;
    for (pugi::xml_node entry = dropDown.first_child(); entry; entry = entry.next_sibling()) {
        const ElementName name = scope.resolve(entry.name());
        if (entry.type() != pugi::node_element || name.ns != Namespace::Word || std::strcmp(name.local, "listEntry") != 0)
            continue;
        if (index-- == 0) {
            if (const char *value = attributeValue(entry, "val"))
                rows.appendText(value, std::strlen(value));
            return;
        }
    }
}

} // namespace formsift
