/*
 * Looks up the characters drawn around math objects, each through the same steps: find the
 * properties element, read the value of one child, fall back to a default. The strings are handed
 * on as pointers, not copied here.
 */
#include "document/body/MathCharacters.h"

#include "document/wordml/Namespaces.h"
#include "document/wordml/WordAttributes.h"

#include <cstring>

namespace formsift {

namespace {

const char *mathCharacter(const pugi::xml_node &properties, const char *name, const char *fallback,
                          const NamespaceScope &scope)
{
    const char *value = attributeValue(childElement(properties, Namespace::Math, name, scope), "val");
    return value ? value : fallback;
}

} // namespace

MathDelimiters mathDelimiters(const pugi::xml_node &delimiter, const NamespaceScope &scope)
{
    const pugi::xml_node properties = childElement(delimiter, Namespace::Math, "dPr", scope);
    // Each character falls back on its own: properties that set only a begin character of "[" give
    // "[", "|" and ")".
    return {mathCharacter(properties, "begChr", "(", scope), mathCharacter(properties, "sepChr", "|", scope),
            mathCharacter(properties, "endChr", ")", scope)};
}

const char *naryOperator(const pugi::xml_node &nary, const NamespaceScope &scope)
{
    return mathCharacter(childElement(nary, Namespace::Math, "naryPr", scope), "chr", "\xE2\x88\xAB", scope);
}

const char *fractionBar(const pugi::xml_node &fraction, const NamespaceScope &scope)
{
    const char *type = attributeValue(
        childElement(childElement(fraction, Namespace::Math, "fPr", scope), Namespace::Math, "type", scope), "val");
    // Any other type, or none, gives the slash; the escaped bytes are the UTF-8 form of the broken
    // bar.
    return type && std::strcmp(type, "noBar") == 0 ? "\xC2\xA6" : "/";
}

bool isMath(const pugi::xml_node &node, const char *localName, const NamespaceScope &scope)
{
    // Text and comment nodes have no name in pugixml, so they are turned away before resolving.
    if (node.type() != pugi::node_element)
        return false;
    const ElementName name = scope.resolve(node.name());
    return name.ns == Namespace::Math && std::strcmp(name.local, localName) == 0;
}

} // namespace formsift
