#include "core/names/SamePath.h"

#include "core/files/FileStatus.h"

#include <QDir>
#include <QFileInfo>

namespace formsift {

namespace {

// The path the file system resolves, where the file stands; else the path cleaned.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir::fromNativeSeparators(path)) : canonical;
}

} // namespace

bool samePath(const QString &a, const QString &b)
{
    const std::optional<FileIdentity> first = fileIdentity(a);
    const std::optional<FileIdentity> second = fileIdentity(b);
    if (first && second)
        return *first == *second;
    return resolved(a).compare(resolved(b), Qt::CaseInsensitive) == 0;
}

} // namespace formsift
