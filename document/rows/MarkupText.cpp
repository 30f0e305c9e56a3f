/*
 * Escapes text for markup in one pass over its bytes: a lookup table picks out the candidates, and
 * the plain stretches between them are copied whole.
 */
#include "document/rows/MarkupText.h"

#include <array>
#include <cstdio>

namespace formsift {

namespace {

// Bytes that may start something to escape: ASCII controls, & < >, and the lead bytes of
// U+00A0 and U+0085 (0xC2) and of U+2028 and U+2029 (0xE2).
constexpr std::array<bool, 256> mayNeedEscape = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[c] = true;
    table['&'] = table['<'] = table['>'] = true;
    table[0xC2] = table[0xE2] = true;
    return table;
}();

void appendNumericReference(std::string &markup, unsigned code)
{
    char reference[16];
    const int length = std::snprintf(reference, sizeof reference, "&#%u;", code);
    markup.append(reference, std::size_t(length));
}

} // namespace

void appendEscapedText(std::string &markup, const char *text, std::size_t length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (!mayNeedEscape[c])
            continue;
        // The lead bytes 0xC2 and 0xE2 also begin ordinary characters, so the bytes after them
        // decide: C2 A9 stays in the plain run, C2 A0 is escaped. The length tests keep the
        // look-ahead inside the text when a sequence is cut off.
        std::size_t consumed = 1;
        if (c == 0xC2 && i + 1 < length && (bytes[i + 1] == 0xA0 || bytes[i + 1] == 0x85))
            consumed = 2;
        else if (c == 0xE2 && i + 2 < length && bytes[i + 1] == 0x80 && (bytes[i + 2] == 0xA8 || bytes[i + 2] == 0xA9))
            consumed = 3;
        else if (c == 0xC2 || c == 0xE2)
            continue;
        markup.append(text + plainStart, i - plainStart);
        switch (c) {
        case '&': markup += "&amp;"; break;
        case '<': markup += "&lt;"; break;
        case '>': markup += "&gt;"; break;
        case 0xC2: bytes[i + 1] == 0xA0 ? void(markup += "&nbsp;") : appendNumericReference(markup, 0x85); break;
        case 0xE2: appendNumericReference(markup, bytes[i + 2] == 0xA8 ? 0x2028 : 0x2029); break;
        default: appendNumericReference(markup, c); break;
        }
        // The loop adds one more: for E2 80 A8 at index 5, i becomes 7 here and the next plain run
        // starts at 8.
        i += consumed - 1;
        plainStart = i + 1;
    }
    markup.append(text + plainStart, length - plainStart);
}

} // namespace formsift
