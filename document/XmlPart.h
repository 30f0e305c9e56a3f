#pragma once

#include "document/Package.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>

namespace formsift {

// The encoding a part is to be parsed in: UTF-16 or UTF-32 (either byte order) when its
// first bytes say so, as the parser itself would guess; encoding_auto for the encodings
// of single bytes (UTF-8, or Latin-1 by its declaration), which the parser tells apart.
pugi::xml_encoding wideEncoding(const char *data, std::size_t size);

// Parses a part's bytes in place into document (which then points into them, so the
// bytes must outlive it). Keeps a text of spaces only when it is an element's whole
// content, as in <w:t xml:space="preserve"> </w:t>. Throws DocumentError naming the
// file and the part when the part is not well-formed XML, or refers to a character XML
// does not allow (such as &#0;).
void parsePart(pugi::xml_document &document, PartBytes &bytes, const QString &fileName, const std::string &partName);

} // namespace formsift
