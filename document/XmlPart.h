#pragma once

#include "document/Package.h"

#include <pugixml.hpp>

#include <string>

namespace formsift {

// Parses a part's bytes in place into document (which then points into them, so the
// bytes must outlive it). Keeps a text of spaces only when it is an element's whole
// content, as in <w:t xml:space="preserve"> </w:t>. Throws DocumentError naming the
// file and the part when the part is not well-formed XML.
void parsePart(pugi::xml_document &document, PartBytes &bytes, const QString &fileName, const std::string &partName);

} // namespace formsift
