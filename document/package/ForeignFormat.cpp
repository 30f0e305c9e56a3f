#include "document/package/ForeignFormat.h"

namespace formsift {

namespace {

const char compoundFileMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// A stream name as it stands in a compound file's directory: UTF-16, little-endian.
QByteArray directoryName(const char *name)
{
    QByteArray utf16;
    for (const char *c = name; *c; ++c) {
        utf16 += *c;
        utf16 += '\0';
    }
    return utf16;
}

} // namespace

bool isCompoundFile(const QByteArray &contents)
{
    return contents.startsWith(QByteArray::fromRawData(compoundFileMagic, 8));
}

QString foreignFormatReason(const QByteArray &contents)
{
    if (contents.isEmpty())
        return QStringLiteral("文件是空的，不是 .docx 文档");
    if (isCompoundFile(contents)) {
        if (contents.contains(directoryName("EncryptedPackage")))
            return QStringLiteral("文档设有打开密码（已加密），无法读取；请在 Word 中取消密码后再试");
        if (contents.contains(directoryName("WordDocument")) || contents.contains(directoryName("WORDDOCUMENT")))
            return QStringLiteral("这是 Word 97-2003 格式（.doc）的文档，不是 .docx 文档；请先在 Word 中另存为 .docx");
        return QStringLiteral("这是 OLE 复合文档，不是 .docx 文档");
    }
    if (contents.startsWith("PK"))
        return QStringLiteral("文件已损坏或不完整，zip 压缩包无法打开");
    if (contents.startsWith("{\\rtf"))
        return QStringLiteral("这是 RTF 文档，不是 .docx 文档");
    if (contents.trimmed().startsWith('<') || contents.startsWith("\xEF\xBB\xBF<"))
        return QStringLiteral("这是 XML 或 HTML 文本文件，不是 .docx 文档");
    return QStringLiteral("不是 .docx 文档（文件不是 zip 压缩包）");
}

} // namespace formsift
