#pragma once

#include <QString>

namespace formsift {

// Whether another program holds the file open so that no file can take its place: on Windows,
// it cannot be opened for writing and deleting with all sharing (another handle shares one of
// them not); never on Linux, where an open file does not stop its replacement.
bool heldAgainstReplacing(const QString &path);

// Whether an Office owner file ("~$NAME") belongs to a workbook open now: on Windows, while a
// program holds it open, so that it cannot be opened exclusively; one that no program holds is
// left from a spreadsheet that ended. On Linux, where nothing tells, always.
bool officeOwnerFileHeld(const QString &ownerFile);

} // namespace formsift
