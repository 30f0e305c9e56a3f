#pragma once

#include <pugixml.hpp>

namespace formsift {

class NamespaceScope;

// The branch of an mc:AlternateContent that is read: its first mc:Choice, or else its
// first mc:Fallback; an empty node when it has neither.
pugi::xml_node chosenBranch(const pugi::xml_node &alternateContent, const NamespaceScope &scope);

} // namespace formsift
