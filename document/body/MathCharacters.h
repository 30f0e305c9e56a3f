#pragma once

#include <pugixml.hpp>

namespace formsift {

class NamespaceScope;

// The characters Office Math shows around its parts, as Word's linear format writes them.
// Each comes from the element's properties (m:dPr and the like): a default when the
// property or its value is missing, nothing ("") when its value is empty.

struct MathDelimiters {
    const char *begin;     // "(" by default
    const char *separator; // between the arguments, "|" by default
    const char *end;       // ")" by default
};

// Of a delimiter object (m:d).
MathDelimiters mathDelimiters(const pugi::xml_node &delimiter, const NamespaceScope &scope);

// The operator of an n-ary object (m:nary), "∫" by default.
const char *naryOperator(const pugi::xml_node &nary, const NamespaceScope &scope);

// What stands between the numerator and the denominator of a fraction (m:f): "/", or "¦"
// for a fraction without a bar (a binomial coefficient).
const char *fractionBar(const pugi::xml_node &fraction, const NamespaceScope &scope);

// Whether node is the Office Math element with this local name.
bool isMath(const pugi::xml_node &node, const char *localName, const NamespaceScope &scope);

} // namespace formsift
