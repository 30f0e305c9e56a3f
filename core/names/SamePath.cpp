#include "core/names/SamePath.h"

#include "core/files/FileStatus.h"

namespace formsift {

bool samePath(const QString &a, const QString &b)
{
    const std::optional<FileIdentity> first = fileIdentity(a);
    const std::optional<FileIdentity> second = fileIdentity(b);
    if (first && second)
        return *first == *second;
    return a == b;
}

} // namespace formsift
