#include "core/names/SamePath.h"

namespace formsift {

SamePathAs::SamePathAs(QString path) : path_(std::move(path)), identity_(fileIdentity(path_))
{
}

bool SamePathAs::operator()(const QString &other) const
{
    if (identity_) {
        if (const std::optional<FileIdentity> identity = fileIdentity(other))
            return *identity == *identity_;
    }
    return path_ == other;
}

bool samePath(const QString &a, const QString &b)
{
    return SamePathAs(a)(b);
}

} // namespace formsift
