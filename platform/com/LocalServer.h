#pragma once

#include <QString>

#include <windows.h>

namespace formsift {

// The file name of the executable registered as the local server of the class
// (HKEY_CLASSES_ROOT\CLSID\{...}\LocalServer32), e.g. "WINWORD.EXE"; empty when the class
// has no local server.
QString localServerExecutable(const CLSID &classId);

} // namespace formsift
