#pragma once

#include <QByteArray>
#include <QString>

namespace formsift {

// A cell's text as the worksheet XML carries it, in UTF-8. Spreadsheet applications read
// "_x" + four hex digits + "_" as the UTF-16 code unit of that number, so:
// - each character that XML 1.0 does not allow (U+0000-U+001F but tab and line feed, a
//   surrogate without its pair, U+FFFE, U+FFFF) is written as its escape, as is the carriage
//   return, which XML reads as a line feed; the text reads back as it was;
// - the underscore of literal text of the escape's form (overlapping ones too) is written as
//   its own escape "_x005F_", so that the text shows as it stands.
QByteArray xlsxCellText(const QString &text);

} // namespace formsift
