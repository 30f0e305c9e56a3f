#pragma once

#include <pugixml.hpp>

#include <string_view>

namespace formsift {

// What Word shows of value, a text inside the w:t element text: without the white space
// around it (spaces, tabs, line feeds, carriage returns), unless xml:space="preserve" holds
// for the element, set on it or on its nearest ancestor that sets xml:space at all.
std::string_view withoutOuterSpace(const pugi::xml_node &text, const char *value);

} // namespace formsift
