#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <unordered_map>

namespace formsift {

// What the reader needs of a document's styles: whether text in a style is hidden, and
// which character style marks a content control's prompt text.
class StyleSheet {
public:
    // Reads the styles part's root element (w:styles); an empty node gives no styles.
    explicit StyleSheet(const pugi::xml_node &styles);

    // Whether text is hidden by its styles alone. Along a basedOn chain a style's own
    // w:vanish overrides what it inherits; between the chains it is a toggle property:
    // the paragraph style's and the character style's each turn it over once when on,
    // over the document defaults. A null paragraphStyle stands for the default paragraph
    // style; a null characterStyle for none.
    bool hides(const char *paragraphStyle, const char *characterStyle) const;

    // Whether the character style with this id is the placeholder text style.
    bool isPlaceholder(const char *characterStyle) const;

private:
    struct Style {
        std::string basedOn;
        std::optional<bool> vanish; // what it says itself
        bool placeholder = false;
        bool hides = false;         // what its basedOn chain comes to
    };

    bool chainToggles(const std::string &styleId) const;

    std::unordered_map<std::string, Style> styles_;
    std::string defaultParagraphStyle_;
    bool defaultsHide_ = false;
};

} // namespace formsift
