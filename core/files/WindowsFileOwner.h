#pragma once

#include <windows.h>

namespace formsift {

// Whether the file open as file (with READ_CONTROL) belongs to the user this process runs
// as: its owner SID is this user's, or its volume keeps no owners. (Windows only.)
bool openFileOwnedByThisUser(HANDLE file);

} // namespace formsift
