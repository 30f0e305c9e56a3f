#pragma once

#include <QString>

#include <windows.h>

namespace formsift {

// The system's own text for a Windows error code (a GetLastError code or an HRESULT), in
// the interface's language and trimmed; empty when the system has none for it.
QString windowsErrorText(DWORD code);

} // namespace formsift
