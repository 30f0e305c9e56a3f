#pragma once

#include "document/wordml/Namespaces.h"

#include <pugixml.hpp>

#include <cstring>
#include <optional>

namespace formsift {

// The value of the attribute with this local name, whatever its prefix (WordprocessingML
// attributes are prefixed, but writers are not all careful); nullptr when there is none.
const char *attributeValue(const pugi::xml_node &element, const char *localName);

// The part of an element or attribute name after its prefix; quick for the one-letter
// prefixes that WordprocessingML writers use.
inline const char *localPart(const char *name)
{
    if (name[0] && name[1] == ':')
        return name + 2;
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// The first child element in namespace ns with this local name, or an empty node.
pugi::xml_node childElement(const pugi::xml_node &element, Namespace ns, const char *localName,
                            const NamespaceScope &scope);

// An on/off property: on unless its w:val says "0", "false" or "off".
bool isOn(const pugi::xml_node &property);

// A w:val or similar attribute holding a whole number; nullopt when absent or not one.
std::optional<long> numberValue(const char *value);

// A hexadecimal character code such as "F0FE"; nullopt when the text is not one.
std::optional<char32_t> hexCharacter(const char *value);

} // namespace formsift
