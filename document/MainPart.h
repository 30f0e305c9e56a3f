#pragma once

#include "document/Package.h"

#include <string>

namespace formsift {

// The name (without leading "/") of the package's main document part, found through the
// package relationships as transitional and strict documents declare it. Throws
// DocumentError when the package declares none.
std::string mainPartName(const Package &package);

// The part name a relationship target stands for, seen from the part folder base ("" for
// the package root, "word/" for a part in word/): "." and ".." segments resolved,
// percent-encoded bytes decoded; a target starting with "/" is taken from the root.
std::string partNameOfTarget(const std::string &base, const std::string &target);

} // namespace formsift
