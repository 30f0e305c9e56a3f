#include "core/names/SamePath.h"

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

SamePathAs::SamePathAs(QString path) : path_(std::move(path)), identity_(fileIdentity(path_))
{
}

bool SamePathAs::operator()(const QString &other) const
{
    if (identity_) {
        if (const std::optional<FileIdentity> identity = fileIdentity(other))
            return *identity == *identity_;
    }
    return resolved(path_).compare(resolved(other), Qt::CaseInsensitive) == 0;
}

bool samePath(const QString &a, const QString &b)
{
    return SamePathAs(a)(b);
}

} // namespace formsift
