#pragma once

#include <pugixml.hpp>

#include <string>

namespace formsift {

class NamespaceScope;

// How a checkbox content control draws its two states, so that its content, whatever
// glyph and font it uses, reads as ☒ or ☐.
class CheckboxGlyphs {
public:
    // From the w14:checkbox element of a content control's properties.
    CheckboxGlyphs(const pugi::xml_node &checkbox, const NamespaceScope &scope);

    // The character to read for one character of the control's content, drawn in font.
    char32_t read(char32_t character, const std::string &font) const;

private:
    char32_t checked_ = U'\u2612';
    char32_t unchecked_ = U'\u2610';
    std::string stateFont_;
};

// The box a legacy form checkbox (FORMCHECKBOX) shows, from the w:checkBox element of its
// field's form data: ticked by w:checked, or by w:default when there is no w:checked.
char32_t legacyCheckboxGlyph(const pugi::xml_node &checkBox, const NamespaceScope &scope);

} // namespace formsift
