/*
 * Builds and takes apart the reason for a differing layout around one shared start, so that what
 * layoutReason writes can be read back by layoutReasonDetails.
 */
#include "summary/rows/LayoutReason.h"

namespace formsift {

namespace {

QString reasonStart()
{
    return layoutDiffers() + QStringLiteral(": ");
}

} // namespace

QString layoutDiffers()
{
    return QStringLiteral("版式与模板不同");
}

QString layoutReason(const QString &details)
{
    return reasonStart() + details;
}

std::optional<QString> layoutReasonDetails(const QString &reason)
{
    const QString start = reasonStart();
    if (!reason.startsWith(start))
        return std::nullopt;
    return reason.mid(start.size());
}

} // namespace formsift
