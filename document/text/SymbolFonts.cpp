/*
 * Translates character codes of symbol fonts into Unicode. The font name is first reduced to a
 * kind, the code to a one-byte glyph number, and the kind then picks the table to search. A glyph
 * that a table lacks still gives a usable result: its ASCII character in the lower part of Symbol,
 * otherwise its private-use code, so that it is not mistaken for an ordinary letter.
 */
#include "document/text/SymbolFonts.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace formsift {

namespace {

// One table row. Each table must stay in ascending order of code, because lookUp searches it by
// halves; a row out of place can make itself or others impossible to find.
struct Glyph {
    // The glyph number without the private-use offset, so one row serves both 0xFE and 0xF0FE.
    unsigned char code;
    char32_t unicode;
};

// The Symbol font (the Adobe Symbol encoding), where it differs from ASCII.
const Glyph symbolGlyphs[] = {
    {0x22, U'\u2200'}, {0x24, U'\u2203'}, {0x27, U'\u220B'}, {0x2A, U'\u2217'}, {0x2D, U'\u2212'},
    {0x40, U'\u2245'}, {0x41, U'\u0391'}, {0x42, U'\u0392'}, {0x43, U'\u03A7'}, {0x44, U'\u0394'},
    {0x45, U'\u0395'}, {0x46, U'\u03A6'}, {0x47, U'\u0393'}, {0x48, U'\u0397'}, {0x49, U'\u0399'},
    {0x4A, U'\u03D1'}, {0x4B, U'\u039A'}, {0x4C, U'\u039B'}, {0x4D, U'\u039C'}, {0x4E, U'\u039D'},
    {0x4F, U'\u039F'}, {0x50, U'\u03A0'}, {0x51, U'\u0398'}, {0x52, U'\u03A1'}, {0x53, U'\u03A3'},
    {0x54, U'\u03A4'}, {0x55, U'\u03A5'}, {0x56, U'\u03C2'}, {0x57, U'\u03A9'}, {0x58, U'\u039E'},
    {0x59, U'\u03A8'}, {0x5A, U'\u0396'}, {0x5C, U'\u2234'}, {0x5E, U'\u22A5'}, {0x61, U'\u03B1'},
    {0x62, U'\u03B2'}, {0x63, U'\u03C7'}, {0x64, U'\u03B4'}, {0x65, U'\u03B5'}, {0x66, U'\u03C6'},
    {0x67, U'\u03B3'}, {0x68, U'\u03B7'}, {0x69, U'\u03B9'}, {0x6A, U'\u03D5'}, {0x6B, U'\u03BA'},
    {0x6C, U'\u03BB'}, {0x6D, U'\u03BC'}, {0x6E, U'\u03BD'}, {0x6F, U'\u03BF'}, {0x70, U'\u03C0'},
    {0x71, U'\u03B8'}, {0x72, U'\u03C1'}, {0x73, U'\u03C3'}, {0x74, U'\u03C4'}, {0x75, U'\u03C5'},
    {0x76, U'\u03D6'}, {0x77, U'\u03C9'}, {0x78, U'\u03BE'}, {0x79, U'\u03C8'}, {0x7A, U'\u03B6'},
    {0x7E, U'\u223C'}, {0xA0, U'\u20AC'}, {0xA1, U'\u03D2'}, {0xA2, U'\u2032'}, {0xA3, U'\u2264'},
    {0xA4, U'\u2044'}, {0xA5, U'\u221E'}, {0xA6, U'\u0192'}, {0xA7, U'\u2663'}, {0xA8, U'\u2666'},
    {0xA9, U'\u2665'}, {0xAA, U'\u2660'}, {0xAB, U'\u2194'}, {0xAC, U'\u2190'}, {0xAD, U'\u2191'},
    {0xAE, U'\u2192'}, {0xAF, U'\u2193'}, {0xB0, U'\u00B0'}, {0xB1, U'\u00B1'}, {0xB2, U'\u2033'},
    {0xB3, U'\u2265'}, {0xB4, U'\u00D7'}, {0xB5, U'\u221D'}, {0xB6, U'\u2202'}, {0xB7, U'\u2022'},
    {0xB8, U'\u00F7'}, {0xB9, U'\u2260'}, {0xBA, U'\u2261'}, {0xBB, U'\u2248'}, {0xBC, U'\u2026'},
    {0xBD, U'\u23D0'}, {0xBE, U'\u23AF'}, {0xBF, U'\u21B5'}, {0xC0, U'\u2135'}, {0xC1, U'\u2111'},
    {0xC2, U'\u211C'}, {0xC3, U'\u2118'}, {0xC4, U'\u2297'}, {0xC5, U'\u2295'}, {0xC6, U'\u2205'},
    {0xC7, U'\u2229'}, {0xC8, U'\u222A'}, {0xC9, U'\u2283'}, {0xCA, U'\u2287'}, {0xCB, U'\u2284'},
    {0xCC, U'\u2282'}, {0xCD, U'\u2286'}, {0xCE, U'\u2208'}, {0xCF, U'\u2209'}, {0xD0, U'\u2220'},
    {0xD1, U'\u2207'}, {0xD2, U'\u00AE'}, {0xD3, U'\u00A9'}, {0xD4, U'\u2122'}, {0xD5, U'\u220F'},
    {0xD6, U'\u221A'}, {0xD7, U'\u22C5'}, {0xD8, U'\u00AC'}, {0xD9, U'\u2227'}, {0xDA, U'\u2228'},
    {0xDB, U'\u21D4'}, {0xDC, U'\u21D0'}, {0xDD, U'\u21D1'}, {0xDE, U'\u21D2'}, {0xDF, U'\u21D3'},
    {0xE0, U'\u25CA'}, {0xE1, U'\u2329'}, {0xE2, U'\u00AE'}, {0xE3, U'\u00A9'}, {0xE4, U'\u2122'},
    {0xE5, U'\u2211'}, {0xE6, U'\u239B'}, {0xE7, U'\u239C'}, {0xE8, U'\u239D'}, {0xE9, U'\u23A1'},
    {0xEA, U'\u23A2'}, {0xEB, U'\u23A3'}, {0xEC, U'\u23A7'}, {0xED, U'\u23A8'}, {0xEE, U'\u23A9'},
    {0xEF, U'\u23AA'}, {0xF1, U'\u232A'}, {0xF2, U'\u222B'}, {0xF3, U'\u2320'}, {0xF4, U'\u23AE'},
    {0xF5, U'\u2321'}, {0xF6, U'\u239E'}, {0xF7, U'\u239F'}, {0xF8, U'\u23A0'}, {0xF9, U'\u23A4'},
    {0xFA, U'\u23A5'}, {0xFB, U'\u23A6'}, {0xFC, U'\u23AB'}, {0xFD, U'\u23AC'}, {0xFE, U'\u23AD'},
};

// Wingdings: the boxes and marks forms use, and the common signs with a Unicode twin.
const Glyph wingdingsGlyphs[] = {
    {0x21, U'\u270F'}, {0x22, U'\u2702'}, {0x23, U'\u2701'}, {0x28, U'\u260E'}, {0x2A, U'\u2709'},
    {0x36, U'\u231B'}, {0x37, U'\u2328'}, {0x3F, U'\u270D'}, {0x41, U'\u270C'}, {0x45, U'\u261C'},
    {0x46, U'\u261E'}, {0x47, U'\u261D'}, {0x48, U'\u261F'}, {0x4A, U'\u263A'}, {0x4C, U'\u2639'},
    {0x4E, U'\u2620'}, {0x52, U'\u263C'}, {0x54, U'\u2744'}, {0x56, U'\u271E'}, {0x58, U'\u2720'},
    {0x59, U'\u2721'}, {0x5A, U'\u262A'}, {0x5B, U'\u262F'}, {0x5D, U'\u2638'}, {0x5E, U'\u2648'},
    {0x5F, U'\u2649'}, {0x60, U'\u264A'}, {0x61, U'\u264B'}, {0x62, U'\u264C'}, {0x63, U'\u264D'},
    {0x64, U'\u264E'}, {0x65, U'\u264F'}, {0x66, U'\u2650'}, {0x67, U'\u2651'}, {0x68, U'\u2652'},
    {0x69, U'\u2653'}, {0x6C, U'\u25CF'}, {0x6D, U'\u274D'}, {0x6E, U'\u25A0'}, {0x6F, uncheckedBox},
    {0x70, uncheckedBox}, {0x71, uncheckedBox}, {0x72, uncheckedBox}, {0x75, U'\u25C6'},
    {0x76, U'\u2756'}, {0x78, checkedBox}, {0x7A, U'\u2318'}, {0x7B, U'\u2740'}, {0x7C, U'\u273F'},
    {0x7D, U'\u275D'}, {0x7E, U'\u275E'}, {0x81, U'\u2460'}, {0x82, U'\u2461'}, {0x83, U'\u2462'},
    {0x84, U'\u2463'}, {0x85, U'\u2464'}, {0x86, U'\u2465'}, {0x87, U'\u2466'}, {0x88, U'\u2467'},
    {0x89, U'\u2468'}, {0x8A, U'\u2469'}, {0x8C, U'\u2776'}, {0x8D, U'\u2777'}, {0x8E, U'\u2778'},
    {0x8F, U'\u2779'}, {0x90, U'\u277A'}, {0x91, U'\u277B'}, {0x92, U'\u277C'}, {0x93, U'\u277D'},
    {0x94, U'\u277E'}, {0x95, U'\u277F'}, {0x9F, U'\u2022'}, {0xA1, U'\u25CB'}, {0xA4, U'\u25C9'},
    {0xA5, U'\u25CE'}, {0xA7, U'\u25AA'}, {0xA8, uncheckedBox}, {0xAA, U'\u2726'}, {0xAB, U'\u2605'},
    {0xD5, U'\u232B'}, {0xD6, U'\u2326'}, {0xD8, U'\u27A2'}, {0xE8, U'\u2794'}, {0xEF, U'\u21E6'},
    {0xF0, U'\u21E8'}, {0xF1, U'\u21E7'}, {0xF2, U'\u21E9'}, {0xFB, U'\u2717'}, {0xFC, U'\u2713'},
    {0xFD, checkedBox}, {0xFE, checkedBox},
};

// Wingdings 2: its ballot boxes and marks.
const Glyph wingdings2Glyphs[] = {
    {0x4F, U'\u2717'}, {0x50, U'\u2713'}, {0x52, checkedBox}, {0x54, checkedBox}, {0xA3, uncheckedBox},
};

// Other stands for symbol fonts that have no table here; None means that codes are Unicode
// already.
enum class SymbolFont { None, Symbol, Wingdings, Wingdings2, Other };

// Compares whole names without regard to ASCII case. The sizes must agree first, which keeps
// std::equal within name and "Wingdings" apart from "Wingdings 2".
bool sameName(std::string_view font, std::string_view name)
{
    return font.size() == name.size()
        && std::equal(font.begin(), font.end(), name.begin(), [](char a, char b) {
               // tolower is defined only for unsigned char values and EOF, so a negative char from
               // a non-ASCII font name has to be cast.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

SymbolFont symbolFont(std::string_view font)
{
    if (sameName(font, "Symbol"))
        return SymbolFont::Symbol;
    if (sameName(font, "Wingdings"))
        return SymbolFont::Wingdings;
    if (sameName(font, "Wingdings 2"))
        return SymbolFont::Wingdings2;
    // Recognised so that their codes are not taken for letters, although each glyph ends up as its
    // private-use code.
    if (sameName(font, "Wingdings 3") || sameName(font, "Webdings"))
        return SymbolFont::Other;
    return SymbolFont::None;
}

// Takes the table by reference so that its length comes from its type and a new row needs no count
// updated. The caller chooses what a missing code gives.
template <std::size_t n>
char32_t lookUp(const Glyph (&glyphs)[n], unsigned char code, char32_t otherwise)
{
    const Glyph *found = std::lower_bound(std::begin(glyphs), std::end(glyphs), code,
                                          [](const Glyph &glyph, unsigned char c) { return glyph.code < c; });
    // lower_bound stops at the first row not below code, which may be a neighbour: 0x24 in the
    // Wingdings table lands on 0x28 and gives otherwise. Past the last row, as with 0xFF, there is
    // nothing to read, so the end is tested first.
    return found != std::end(glyphs) && found->code == code ? found->unicode : otherwise;
}

} // namespace

bool isSymbolFont(std::string_view font)
{
    return symbolFont(font) != SymbolFont::None;
}

char32_t unicodeForSymbol(std::string_view font, char32_t code)
{
    const SymbolFont kind = symbolFont(font);
    // Control codes below 0x20, their private-use twins and characters such as U+2022 are no glyph
    // numbers and come back unchanged even in a symbol font.
    const bool glyphNumber = code >= 0x20 && code <= 0xFF;
    const bool privateUse = code >= 0xF020 && code <= 0xF0FF;
    if (kind == SymbolFont::None || !(glyphNumber || privateUse))
        return code;
    // The low byte is the same in both ranges: 0xF061 and 0x61 both give 0x61, which Symbol shows
    // as U+03B1.
    const auto glyph = static_cast<unsigned char>(code & 0xFF);
    // Puts both ranges into one form, so an unmapped glyph reads the same however it was written:
    // 0x24 and 0xF024 in Wingdings both give 0xF024.
    const char32_t unmapped = 0xF000 | glyph;
    switch (kind) {
    case SymbolFont::Symbol:
        // The Symbol table leaves out the codes that agree with ASCII, so below 0x7F a missing row
        // means the character itself: 0x31 stays "1". From 0x7F up a missing row means no
        // counterpart, and 0xF0 gives 0xF0F0.
        return glyph < 0x7F ? lookUp(symbolGlyphs, glyph, glyph) : lookUp(symbolGlyphs, glyph, unmapped);
    case SymbolFont::Wingdings:
        return lookUp(wingdingsGlyphs, glyph, unmapped);
    case SymbolFont::Wingdings2:
        return lookUp(wingdings2Glyphs, glyph, unmapped);
    // Reached for Other; None has already returned above.
    default:
        return unmapped;
    }
}

} // namespace formsift
