#pragma once

#include <QString>
#include <optional>

namespace formsift {

// What a document is called whose table layout leaves the template's: "版式与模板不同".
QString layoutDiffers();

// The reason of a document that the summary refuses for its layout (LayoutCheck::Fail):
// "版式与模板不同: " and the details of where it leaves the template, such as "第2个表格行".
QString layoutReason(const QString &details);

// The details of such a reason; nullopt for any other reason.
std::optional<QString> layoutReasonDetails(const QString &reason);

} // namespace formsift
