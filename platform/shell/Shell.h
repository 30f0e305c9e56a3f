// The desktop's "open" (Shell.h, the interface) and its backends: QDesktopServices on
// Linux, the Windows shell on Windows (DesktopShell.h). It may use Qt alone. Its entry
// point is Shell below.

#pragma once

#include <QString>

namespace formsift {

// The desktop's "open": a folder in the file manager, a file in the application
// associated with its type.
class Shell {
public:
    virtual ~Shell() = default;
    // False when the path cannot be opened; a path that does not exist never opens.
    virtual bool open(const QString &path) = 0;
};

} // namespace formsift
