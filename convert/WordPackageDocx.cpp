/*
 * Turns a refusal by placeConvertedDocx into an UnconvertibleDocument naming the .doc, which batch
 * callers can record before going on.
 */
#include "convert/WordPackageDocx.h"

#include "convert/ConvertedDocx.h"
#include "platform/word/UnconvertibleDocument.h"

namespace formsift {

void writeWordPackageAsDocx(const QString &doc, const QString &docx)
{
    if (!placeConvertedDocx(doc, docx))
        throw UnconvertibleDocument(doc, QStringLiteral("是 .docx 文档但无法读取，不能转换"));
}

} // namespace formsift
