/*
 * Turns what a checkbox draws into ☒ or ☐. The constructor takes the two state codes and one font
 * from the control's properties, and read compares content characters with those codes before it
 * falls back to the symbol table. Legacy form checkboxes carry no glyph to compare, so their box
 * comes from on/off elements alone.
 */
#include "document/text/CheckboxGlyphs.h"

#include "document/text/SymbolFonts.h"
#include "document/wordml/Namespaces.h"
#include "document/wordml/WordAttributes.h"

namespace formsift {

namespace {

// Symbol fonts give their glyph numbers with or without the private-use offset 0xF000.
char32_t glyphNumber(char32_t character)
{
    // Both 0xF0FE and 0xFE give 0xFE, so a state code and a content character match whichever form
    // each has.
    return character >= 0xF000 && character <= 0xF0FF ? character & 0xFF : character;
}

} // namespace

CheckboxGlyphs::CheckboxGlyphs(const pugi::xml_node &checkbox, const NamespaceScope &scope)
{
    const pugi::xml_node checkedState = childElement(checkbox, Namespace::Word2010, "checkedState", scope);
    const pugi::xml_node uncheckedState = childElement(checkbox, Namespace::Word2010, "uncheckedState", scope);
    // A code that is absent or not hexadecimal leaves the default box in place.
    if (const auto code = hexCharacter(attributeValue(checkedState, "val")))
        checked_ = *code;
    if (const auto code = hexCharacter(attributeValue(uncheckedState, "val")))
        unchecked_ = *code;
    if (const char *font = attributeValue(checkedState, "font"))
        stateFont_ = font;
    else if (const char *uncheckedFont = attributeValue(uncheckedState, "font"))
        stateFont_ = uncheckedFont;
}

char32_t CheckboxGlyphs::read(char32_t character, const std::string &font) const
{
    const char32_t glyph = glyphNumber(character);
    if (glyph == glyphNumber(checked_))
        return checkedBox;
    if (glyph == glyphNumber(unchecked_))
        return uncheckedBox;
    return unicodeForSymbol(font.empty() ? stateFont_ : font, character);
}

char32_t legacyCheckboxGlyph(const pugi::xml_node &checkBox, const NamespaceScope &scope)
{
    const pugi::xml_node checked = childElement(checkBox, Namespace::Word, "checked", scope);
    const pugi::xml_node fallback = childElement(checkBox, Namespace::Word, "default", scope);
    // A w:checked that is off wins over a w:default that is on; with neither, the box is unticked.
    const bool ticked = checked ? isOn(checked) : fallback && isOn(fallback);
    return ticked ? checkedBox : uncheckedBox;
}

} // namespace formsift
