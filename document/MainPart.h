#pragma once

#include "document/Package.h"

#include <string>

namespace formsift {

// The name (without leading "/") of the package's main document part, found through the
// package relationships as transitional and strict documents declare it. Throws
// DocumentError when the package declares none.
std::string mainPartName(const Package &package);

} // namespace formsift
