#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace formsift {

// A character reference as it stands in a part.
struct CharacterReference {
    std::size_t offset = 0; // in bytes
    std::string written;    // such as "&#0;", shortened when very long
};

// The first character reference in the part's text or attribute values that names a
// character XML does not allow (U+0000, other control characters but tab, line feed and
// carriage return, surrogates, U+FFFE, U+FFFF, or beyond U+10FFFF); the parser would cut
// the text there or give broken text. Comments, CDATA sections, processing instructions
// and declarations take no references and are passed over. Nullopt when there is none.
// The part is read in encoding, as wideEncoding gives it.
std::optional<CharacterReference> forbiddenCharacterReference(const char *data, std::size_t size,
                                                               pugi::xml_encoding encoding);

} // namespace formsift
