#pragma once

#include <QString>
#include <filesystem>

namespace formsift {

// The path as the system's file functions take it: the file name encoding's bytes on
// Linux, UTF-16 on Windows, so that no name is lost to a narrow code page.
std::filesystem::path nativePath(const QString &path);

} // namespace formsift
