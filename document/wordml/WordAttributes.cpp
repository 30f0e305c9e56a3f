/*
 * Helpers that find attributes and child elements by local name and turn attribute text into
 * values. The parsers accept a null pointer, so the result of attributeValue can be passed on
 * untested.
 */
#include "document/wordml/WordAttributes.h"

#include <cstring>

namespace formsift {

const char *attributeValue(const pugi::xml_node &element, const char *localName)
{
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char *name = attribute.name();
        const char *colon = std::strchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, localName) == 0)
            return attribute.value();
    }
    return nullptr;
}

pugi::xml_node childElement(const pugi::xml_node &element, Namespace ns, const char *localName,
                            const NamespaceScope &scope)
{
    // The local name first: it rules out most children without a namespace lookup.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char *name = child.name();
        const char *local = localPart(name);
        // The first letters are compared before the whole names, and the namespace is resolved
        // only for a name that matches.
        if (local[0] == localName[0] && std::strcmp(local, localName) == 0 && scope.resolve(name).ns == ns)
            return child;
    }
    return pugi::xml_node();
}

bool isOn(const pugi::xml_node &property)
{
    const char *value = attributeValue(property, "val");
    // A property without a value is on, as in a bare w:vanish, and so is one with an unknown
    // value.
    return !value || !(std::strcmp(value, "0") == 0 || std::strcmp(value, "false") == 0 || std::strcmp(value, "off") == 0);
}

std::optional<long> numberValue(const char *value)
{
    if (!value)
        return std::nullopt;
    const char *c = value;
    while (*c == ' ')
        ++c;
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+')
        ++c;
    // At least one digit must follow the sign, so "-" alone and an empty text are refused.
    if (*c < '0' || *c > '9')
        return std::nullopt;
    long number = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        // Tested before each further digit, so the largest result is 1000000009, which fits a
        // 32-bit long.
        if (number > 100000000)
            return std::nullopt;
        number = number * 10 + (*c - '0');
    }
    while (*c == ' ')
        ++c;
    // Only spaces may follow the number: "12 " gives 12, but "12pt" gives nothing.
    if (*c)
        return std::nullopt;
    return negative ? -number : number;
}

std::optional<char32_t> hexCharacter(const char *value)
{
    if (!value || !*value)
        return std::nullopt;
    char32_t code = 0;
    int digits = 0;
    for (const char *c = value; *c; ++c) {
        int digit;
        if (*c >= '0' && *c <= '9')
            digit = *c - '0';
        else if (*c >= 'a' && *c <= 'f')
            digit = *c - 'a' + 10;
        else if (*c >= 'A' && *c <= 'F')
            digit = *c - 'A' + 10;
        else
            return std::nullopt;
        // Leading zeros count towards the six digits: "00F0FE" is read, "000F0FE" is not.
        if (++digits > 6)
            return std::nullopt;
        code = code * 16 + char32_t(digit);
    }
    return code;
}

} // namespace formsift
