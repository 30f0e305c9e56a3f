/*
 * Leaves the whole write to placeConvertedDocx and turns its refusal into a reason; nullopt means
 * written.
 */
#include "convert/WordPackageDocx.h"

#include "convert/ConvertedDocx.h"

namespace formsift {

std::optional<QString> writeWordPackageAsDocx(const QString &doc, const QString &docx)
{
    if (!placeConvertedDocx(doc, docx))
        return QStringLiteral("是 .docx 文档但无法读取，不能转换");
    return std::nullopt;
}

} // namespace formsift
