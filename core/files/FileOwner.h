#pragma once

#include <QString>

namespace formsift {

// Whether what stands at path (a link itself, never what it points to) belongs to the user
// this process runs as: its owner is this user (the user id on Linux, the user's SID on
// Windows). On a volume that keeps no owners (FAT on Windows) whatever stands there counts
// as this user's; false when nothing stands there or its owner cannot be read.
bool ownedByThisUser(const QString &path);

} // namespace formsift
