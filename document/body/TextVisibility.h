#pragma once

#include <pugixml.hpp>

#include <memory>
#include <optional>

namespace formsift {

class NamespaceScope;
class RelatedParts;
class StyleSheet;

// Whether text shows, as its formatting and the document's styles decide: hidden text
// (w:vanish) set directly or through the styles, and the prompt that an unfilled content
// control still shows. The styles are read from their part the first time they are
// needed, and parsed only when they can hide text or a prompt asks for its style.
class TextVisibility {
public:
    // scope is the walk's, in force at each question asked.
    TextVisibility(RelatedParts &parts, NamespaceScope &scope);
    ~TextVisibility();

    // Whether text with these run properties (of a run or a paragraph mark), in a paragraph
    // of paragraphStyle (null for none), is hidden, by them or by the styles: the ones they
    // and the paragraph name, or else the default paragraph style and the document defaults.
    bool hiddenBy(const pugi::xml_node &runProperties, const char *paragraphStyle);

    // Whether the content control, with these properties (w:sdtPr), shows only its prompt:
    // it says so, and all the text of its content is in the placeholder style.
    bool showsPromptOnly(const pugi::xml_node &control, const pugi::xml_node &properties);

private:
    // Whether any style could hide text: not when the styles part never mentions w:vanish,
    // so that most documents never parse their styles.
    bool stylesMayHide();
    bool promptOnly(const pugi::xml_node &content);
    const StyleSheet &styles();

    RelatedParts &parts_;
    NamespaceScope &scope_;
    std::unique_ptr<StyleSheet> styles_;
    std::optional<bool> stylesMayHide_;
};

} // namespace formsift
