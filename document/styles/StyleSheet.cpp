/*
 * Boils a document's styles down to what decides whether text is hidden and which styles mark
 * prompt text. The constructor reads the document defaults and the styles that have an id, then a
 * second pass settles each basedOn chain into one flag, so that later queries are plain map
 * lookups. Ids are copied into strings, so the XML need not outlive the object.
 */
#include "document/styles/StyleSheet.h"

#include "document/wordml/Namespaces.h"
#include "document/wordml/WordAttributes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace formsift {

namespace {

// What run properties say of hidden text, if anything.
std::optional<bool> vanishValue(const pugi::xml_node &runProperties, const NamespaceScope &scope)
{
    const pugi::xml_node vanish = childElement(runProperties, Namespace::Word, "vanish", scope);
    return vanish ? std::optional<bool>(isOn(vanish)) : std::nullopt;
}

} // namespace

StyleSheet::StyleSheet(const pugi::xml_node &styles)
{
    if (!styles)
        return;
    NamespaceScope scope;
    scope.enter(styles);
    // A missing docDefaults, rPrDefault or rPr needs no test: searching an empty node gives an
    // empty node again.
    const pugi::xml_node defaults = childElement(styles, Namespace::Word, "docDefaults", scope);
    defaultsHide_ = vanishValue(
        childElement(childElement(defaults, Namespace::Word, "rPrDefault", scope), Namespace::Word, "rPr", scope), scope)
        .value_or(false);
    for (pugi::xml_node element = styles.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element)
            continue;
        const ElementName name = scope.resolve(element.name());
        if (name.ns != Namespace::Word || std::strcmp(name.local, "style") != 0)
            continue;
        const char *id = attributeValue(element, "styleId");
        if (!id)
            continue;
        const char *type = attributeValue(element, "type");
        const char *isDefault = attributeValue(element, "default");
        // The first style flagged as the default wins; later ones leave the id alone.
        if (type && std::strcmp(type, "paragraph") == 0 && isDefault
            && (std::strcmp(isDefault, "1") == 0 || std::strcmp(isDefault, "true") == 0 || std::strcmp(isDefault, "on") == 0)
            && defaultParagraphStyle_.empty())
            defaultParagraphStyle_ = id;
        Style style;
        if (const char *basedOn = attributeValue(childElement(element, Namespace::Word, "basedOn", scope), "val"))
            style.basedOn = basedOn;
        style.vanish = vanishValue(childElement(element, Namespace::Word, "rPr", scope), scope);
        const char *styleName = attributeValue(childElement(element, Namespace::Word, "name", scope), "val");
        // Compared in exact case with the style's name, not its id, and not inherited through
        // basedOn.
        style.placeholder = styleName && std::strcmp(styleName, "Placeholder Text") == 0;
        // When an id occurs twice, emplace keeps the first style.
        styles_.emplace(id, std::move(style));
    }
    // Waits until the map is full, since a style may be based on one that stands later.
    for (auto &[id, style] : styles_)
        style.hides = chainToggles(id);
}

bool StyleSheet::chainToggles(const std::string &styleId) const
{
    // A style inherits what it does not say itself from the style it is based on.
    std::vector<const Style *> seen; // a chain that loops back on itself ends where it would repeat
    // If B says nothing and is based on A, which hides, B gives true; if B turns vanish off
    // itself, the walk stops there with false. An id not in the map ends the chain.
    for (auto style = styles_.find(styleId); style != styles_.end(); style = styles_.find(style->second.basedOn)) {
        if (std::find(seen.begin(), seen.end(), &style->second) != seen.end())
            break;
        seen.push_back(&style->second);
        if (style->second.vanish)
            return *style->second.vanish;
    }
    return false;
}

bool StyleSheet::hides(const char *paragraphStyle, const char *characterStyle) const
{
    bool hidden = defaultsHide_;
    // An unknown id changes nothing. With defaults off and two hiding styles, false ^ true ^ true
    // comes to false.
    if (const auto style = styles_.find(paragraphStyle ? std::string(paragraphStyle) : defaultParagraphStyle_);
        style != styles_.end())
        hidden ^= style->second.hides;
    if (characterStyle) {
        if (const auto style = styles_.find(characterStyle); style != styles_.end())
            hidden ^= style->second.hides;
    }
    return hidden;
}

bool StyleSheet::isPlaceholder(const char *characterStyle) const
{
    // The id must not be null, since the lookup makes a std::string of it.
    const auto style = styles_.find(characterStyle);
    return style != styles_.end() && style->second.placeholder;
}

} // namespace formsift
