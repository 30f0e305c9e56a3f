/*
 * Hands the string's UTF-16 units to a filesystem path as wide characters.
 */
#include "core/NativePath.h"

namespace formsift {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdWString());
}

} // namespace formsift
