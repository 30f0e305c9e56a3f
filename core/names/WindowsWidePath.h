#pragma once

#include <QString>

#include <string>

namespace formsift {

// Windows only. The path as this program hands it to Win32's wide file calls: made absolute
// against the current folder and then in the form win32PathForm() gives, so that the call
// takes it at any length.
std::wstring widePath(const QString &path);

} // namespace formsift
