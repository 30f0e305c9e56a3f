/*
 * Picks the branch in one pass over the children, remembering the first Fallback while still
 * looking for a Choice.
 */
#include "document/wordml/AlternateContent.h"

#include "document/wordml/Namespaces.h"

#include <cstring>

namespace formsift {

pugi::xml_node chosenBranch(const pugi::xml_node &alternateContent, const NamespaceScope &scope)
{
    pugi::xml_node choice;
    pugi::xml_node fallback;
    // Ends at the first Choice, which therefore wins even when a Fallback stands before it.
    for (pugi::xml_node child = alternateContent.first_child(); child && !choice; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const ElementName name = scope.resolve(child.name());
        if (name.ns != Namespace::Compatibility)
            continue;
        if (std::strcmp(name.local, "Choice") == 0)
            choice = child;
        else if (!fallback && std::strcmp(name.local, "Fallback") == 0)
            fallback = child;
    }
    return choice ? choice : fallback;
}

} // namespace formsift
