/*
 * Checks a .docx converted from another document, and copies it to its place only when no fault is
 * found. The check first asks whether the file reads as a .docx at all, then searches its
 * paragraphs for signs of an undecoded MIME message.
 */
#include "convert/ConvertedDocx.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"
#include "platform/word/DocxPackage.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace formsift {

namespace {

bool readsAsMimeMessage(const QStringList &paragraphs)
{
    static const QRegularExpression multipart(QStringLiteral("\\bContent-Type:\\s*multipart/related\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Four bytes beyond ASCII in a row (two Chinese characters in GBK, more than one in
    // UTF-8), each written as "=" and its hex digits; fewer could be a formula ("=A1=B2").
    static const QRegularExpression quotedBytes(QStringLiteral("(?:=[89A-F][0-9A-F]){4}"));
    bool first = true;
    for (const QString &paragraph : paragraphs) {
        const QString text = paragraph.trimmed();
        if (text.isEmpty())
            continue;
        // The header counts only in the first paragraph that has text; further on it may be part
        // of a document's prose. Blank paragraphs before it are skipped without using up that
        // first place.
        if (first && text.startsWith(QLatin1String("MIME-Version:"), Qt::CaseInsensitive))
            return true;
        first = false;
        if (multipart.match(text).hasMatch() || quotedBytes.match(text).hasMatch())
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> convertedDocxFault(const QString &path)
{
    if (!readsAsDocx(path))
        return QStringLiteral("不是有效的 .docx 文件");
    try {
        if (readsAsMimeMessage(paragraphTexts(path)))
            return QStringLiteral("是单文件网页未经解码的 MIME 原文，不是文档的内容");
    } catch (const FormsiftError &) {
        // A file can pass readsAsDocx and still fail when its paragraphs are read; that too is
        // returned as a fault, not thrown.
        return QStringLiteral("不是有效的 .docx 文件");
    }
    return std::nullopt;
}

bool placeConvertedDocx(const QString &converted, const QString &docx)
{
    if (convertedDocxFault(converted))
        return false;
    copyFileChecked(converted, docx, QStringLiteral("无法写入文件"), Durability::Synced);
    return true;
}

} // namespace formsift
