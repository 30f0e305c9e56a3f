#pragma once

#include "platform/shell/Shell.h"

#include <memory>

namespace formsift {

// The desktop's default applications: on Linux the desktop's own "open" (xdg-open through
// Qt), on Windows the Windows shell's.
std::shared_ptr<Shell> desktopShell();

} // namespace formsift
