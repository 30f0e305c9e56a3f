#pragma once

#include <QByteArray>
#include <QString>

namespace formsift {

// A cell's text as it goes to the workbook writer, in UTF-8. Spreadsheet applications read
// "_x" + four hex digits + "_" as the UTF-16 code unit of that number, so:
// - each character that XML 1.0 does not allow is written as its escape, and the text reads
//   back as it was. The writer escapes U+0001-U+001F itself (all but tab and line feed,
//   the carriage return too, which XML would read as a line feed); the others are escaped
//   here: U+0000, which would end the writer's text, a surrogate without its pair, U+FFFE
//   and U+FFFF, which the writer passes through unchanged;
// - the underscore of literal text of the escape's form (overlapping ones too) is written as
//   its own escape "_x005F_", so that the text shows as it stands.
QByteArray xlsxCellText(const QString &text);

// The characters the writer counts of the text that xlsxCellText gives, a surrogate pair
// one, an escape written here seven. The writer refuses a text whose count passes Excel's
// limit for a cell.
int xlsxWrittenLength(const QString &text);

} // namespace formsift
