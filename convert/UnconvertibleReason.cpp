/*
 * Puts a cause judged from the file's content before the word processor's own words: the password
 * is tested first, then the format, and damage is what remains.
 */
#include "convert/UnconvertibleReason.h"

#include "platform/wordfile/WordFileFormat.h"

#include <QFileInfo>

namespace formsift {

QString unconvertibleReason(const QString &file, const QString &wordProcessorReason)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return wordProcessorReason;
    QString cause;
    if (isPasswordProtected(file))
        cause = QStringLiteral("受密码保护");
    else if (!isWordDocumentFile(file) && !isCutShortCompoundFile(file))
        cause = QStringLiteral("不是 Word 文档");
    else
        cause = QStringLiteral("文件已损坏");
    // Keeps one cause from being told twice when the word processor's words already open with it.
    if (wordProcessorReason.startsWith(cause))
        return wordProcessorReason;
    const QString reason = cause + QStringLiteral("，无法转换为 .docx");
    return wordProcessorReason.isEmpty() ? reason : reason + QStringLiteral("（%1）").arg(wordProcessorReason);
}

} // namespace formsift
