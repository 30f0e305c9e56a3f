#pragma once

#include <QString>

namespace formsift {

// Why a .doc could not be converted, as the user reads it: first what the user can act on,
// judged by the file's content ("受密码保护", "不是 Word 文档", else "文件已损坏", which a compound
// file cut short is even when what is left names no Word document), then the word
// processor's own words: "受密码保护，无法转换为 .docx（LibreOffice 没有转换出 .docx 文件）".
// Words that begin with the same cause, and a file that cannot be read, keep the word
// processor's words alone; without them, the cause stands alone ("受密码保护，无法转换为 .docx").
QString unconvertibleReason(const QString &file, const QString &wordProcessorReason);

} // namespace formsift
