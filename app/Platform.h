#pragma once

#include "app/Dialogs.h"

#include <memory>

namespace formsift {

// What the window reaches outside itself. Every member starts as the real one; a test
// replaces those it answers itself.
struct Platform {
    std::shared_ptr<Dialogs> dialogs = qtDialogs();
};

} // namespace formsift
