#pragma once

#include <QString>

namespace formsift {

// This user's identity as a part of a file name: the user id on Linux, the user name on
// Windows (FormsiftError when the system does not tell it).
QString currentUserTag();

} // namespace formsift
