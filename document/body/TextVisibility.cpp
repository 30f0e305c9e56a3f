/*
 * Answers whether a run is hidden and whether a content control holds nothing but its prompt. Both
 * questions share one style sheet, built on first use and then kept; a cheaper search of the
 * styles part comes first where only hiding matters. The namespace scope belongs to the caller, so
 * each element entered here is left again before returning.
 */
#include "document/body/TextVisibility.h"

#include "document/package/RelatedParts.h"
#include "document/styles/StyleSheet.h"
#include "document/wordml/Namespaces.h"
#include "document/wordml/WordAttributes.h"

#include <cstring>

namespace formsift {

TextVisibility::TextVisibility(RelatedParts &parts, NamespaceScope &scope)
    : parts_(parts), scope_(scope)
{
}

TextVisibility::~TextVisibility() = default;

bool TextVisibility::hiddenBy(const pugi::xml_node &properties, const char *paragraphStyle)
{
    // Direct formatting says it outright; otherwise the styles decide, when there are any.
    const char *characterStyle = nullptr;
    for (pugi::xml_node property = properties.first_child(); property; property = property.next_sibling()) {
        if (property.type() != pugi::node_element)
            continue;
        const char *name = property.name();
        const char *local = localPart(name);
        // Comparing the first letter spares most properties the full comparison and the namespace
        // lookup. A w:vanish that is switched off also ends the search, so it shows the text even
        // where a style would hide it.
        if (local[0] == 'v' && std::strcmp(local, "vanish") == 0 && scope_.resolve(name).ns == Namespace::Word)
            return isOn(property);
        if (local[0] == 'r' && std::strcmp(local, "rStyle") == 0 && scope_.resolve(name).ns == Namespace::Word)
            characterStyle = attributeValue(property, "val");
    }
    return stylesMayHide() && styles().hides(paragraphStyle, characterStyle);
}

bool TextVisibility::stylesMayHide()
{
    // A sheet that is already parsed makes searching the part pointless, so the answer is then
    // simply yes and the sheet itself decides. The optional tells a stored no from a question not
    // yet asked.
    if (!stylesMayHide_)
        stylesMayHide_ = styles_ || parts_.mayHold("styles", "vanish");
    return *stylesMayHide_;
}

const StyleSheet &TextVisibility::styles()
{
    if (!styles_)
        styles_ = std::make_unique<StyleSheet>(parts_.root("styles"));
    return *styles_;
}

bool TextVisibility::showsPromptOnly(const pugi::xml_node &control, const pugi::xml_node &properties)
{
    // Programs that fill controls may leave the flag set over a real answer: the content
    // counts as the prompt only when all its text is in the placeholder style.
    const pugi::xml_node showing = childElement(properties, Namespace::Word, "showingPlcHdr", scope_);
    if (!showing || !isOn(showing))
        return false;
    const pugi::xml_node content = childElement(control, Namespace::Word, "sdtContent", scope_);
    if (!content)
        return false;
    // Declarations on the content element itself must be in force before the names of its children
    // are resolved.
    const std::size_t mark = scope_.enter(content);
    const bool prompt = promptOnly(content);
    scope_.leave(mark);
    return prompt;
}

// Goes down through every element that is not a run, such as a paragraph or a table, and stops at
// the first run whose text is not in the placeholder style. Content without text passes as a
// prompt.
bool TextVisibility::promptOnly(const pugi::xml_node &content)
{
    for (pugi::xml_node child = content.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::size_t mark = scope_.enter(child);
        const ElementName name = scope_.resolve(child.name());
        bool prompt = true;
        if (name.ns == Namespace::Word && std::strcmp(name.local, "r") == 0) {
            // Only a non-empty w:t directly in the run counts as text, so a run holding just a tab
            // does not make the content an answer.
            bool hasText = false;
            for (pugi::xml_node text = child.first_child(); text && !hasText; text = text.next_sibling()) {
                const ElementName textName = scope_.resolve(text.name());
                hasText = text.type() == pugi::node_element && textName.ns == Namespace::Word
                          && std::strcmp(textName.local, "t") == 0 && *text.child_value();
            }
            const char *style = attributeValue(
                childElement(childElement(child, Namespace::Word, "rPr", scope_), Namespace::Word, "rStyle", scope_), "val");
            // Text without a character style counts as an answer. The sheet is asked for only when
            // a run has both text and a style.
            prompt = !hasText || (style && styles().isPlaceholder(style));
        } else {
            prompt = promptOnly(child);
        }
        // This comes before the early return so that the scope is restored on both ways out.
        scope_.leave(mark);
        if (!prompt)
            return false;
    }
    return true;
}

} // namespace formsift
