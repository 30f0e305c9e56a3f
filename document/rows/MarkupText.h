#pragma once

#include <cstddef>
#include <string>

namespace formsift {

// Appends UTF-8 text to HTML markup as an HTML serialiser escapes a text node: "&", "<",
// ">" and the no-break space as named references, and every control character and line
// separator (line feed and tab included) as a numeric reference, so that the markup never
// holds a raw line break.
void appendEscapedText(std::string &markup, const char *text, std::size_t length);

} // namespace formsift
