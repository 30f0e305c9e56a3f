#pragma once

#include <QString>
#include <optional>

namespace formsift {

// Why the .docx a word processor wrote from a document is not that document, nullopt when
// it is: it does not read as a .docx ("不是有效的 .docx 文件"), or its text is a MIME
// message as the file holds it, a single-file web page taken in undecoded. Such text begins
// with the message's "MIME-Version:" header, names the related parts' "Content-Type:
// multipart/related", or shows the page's characters as quoted-printable bytes
// ("=E7=8E=8B=E4=BA=94"). The reason reads after "… 转换出的文件".
std::optional<QString> convertedDocxFault(const QString &path);

// Writes the .docx at converted at docx, once it is the document (convertedDocxFault), whole
// and flushed to the disk. False, nothing written, when it is not. Throws FormsiftError naming
// docx when it cannot be written.
bool placeConvertedDocx(const QString &converted, const QString &docx);

} // namespace formsift
