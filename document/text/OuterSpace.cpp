/*
 * Trims the white space around a text without copying it: the result is a view into value, which
 * must stay alive as long as the view is used.
 */
#include "document/text/OuterSpace.h"

#include <cstring>

namespace formsift {

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool preservesSpace(pugi::xml_node element)
{
    for (; element; element = element.parent()) {
        // The nearest setting decides, so any value but "preserve" on the element overrides an
        // ancestor's "preserve".
        if (const pugi::xml_attribute space = element.attribute("xml:space"))
            return std::strcmp(space.value(), "preserve") == 0;
    }
    return false;
}

} // namespace

std::string_view withoutOuterSpace(const pugi::xml_node &text, const char *value)
{
    std::size_t length = std::strlen(value);
    // Most cheaply tested first: the ancestors are walked only when there is space to trim.
    if (length == 0 || !(isXmlSpace(value[0]) || isXmlSpace(value[length - 1])) || preservesSpace(text))
        return std::string_view(value, length);
    while (length > 0 && isXmlSpace(value[length - 1]))
        --length;
    while (length > 0 && isXmlSpace(*value)) {
        ++value;
        --length;
    }
    return std::string_view(value, length);
}

} // namespace formsift
