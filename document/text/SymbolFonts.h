#pragma once

#include <string_view>

namespace formsift {

// The ballot boxes a checkbox shows, whatever glyph the document draws it with.
constexpr char32_t checkedBox = U'\u2612';   // ☒
constexpr char32_t uncheckedBox = U'\u2610'; // ☐

// True for the fonts whose character codes are glyph numbers rather than Unicode
// characters (Symbol, Wingdings, Wingdings 2, Wingdings 3, Webdings).
bool isSymbolFont(std::string_view font);

// The Unicode character that code shows in font. Codes of a symbol font may come as
// 0x20-0xFF or in the private-use range 0xF020-0xF0FF; the ballot-box glyphs of
// Wingdings and Wingdings 2 give ☒ or ☐, other glyphs their Unicode character where one
// exists, and a glyph without one its private-use code. Codes of other fonts are
// Unicode characters already and come back unchanged.
char32_t unicodeForSymbol(std::string_view font, char32_t code);

} // namespace formsift
