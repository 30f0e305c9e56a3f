/*
 * Matches a file's leading bytes against known signatures in a fixed order and returns the message
 * for the first that fits.
 */
#include "document/package/ForeignFormat.h"

#include "core/formats/CompoundFile.h"

namespace formsift {

QString foreignFormatReason(const QByteArray &contents)
{
    if (contents.isEmpty())
        return QStringLiteral("文件是空的，不是 .docx 文档");
    if (hasCompoundFileSignature(contents)) {
        if (compoundFileHasRootStream(contents, QStringLiteral("EncryptedPackage")))
            return QStringLiteral("文档设有打开密码（已加密），无法读取；请在 Word 中取消密码后再试");
        if (compoundFileHasRootStream(contents, QStringLiteral("WordDocument")))
            return QStringLiteral("这是 Word 97-2003 格式（.doc）的文档，不是 .docx 文档；请先在 Word 中另存为 .docx");
        return QStringLiteral("这是 OLE 复合文档，不是 .docx 文档");
    }
    // openFailureReason comes here after the zip open has failed, so a PK signature points to a
    // damaged archive.
    if (contents.startsWith("PK"))
        return QStringLiteral("文件已损坏或不完整，zip 压缩包无法打开");
    if (contents.startsWith("{\\rtf"))
        return QStringLiteral("这是 RTF 文档，不是 .docx 文档");
    // A UTF-8 byte order mark is not white space to trimmed(), so it needs a test of its own.
    if (contents.trimmed().startsWith('<') || contents.startsWith("\xEF\xBB\xBF<"))
        return QStringLiteral("这是 XML 或 HTML 文本文件，不是 .docx 文档");
    return QStringLiteral("不是 .docx 文档（文件不是 zip 压缩包）");
}

} // namespace formsift
