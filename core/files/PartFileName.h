#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace formsift {

// A part file is a file of this program standing beside the file it is to become (a write,
// a copy or a workbook being saved), or beside the place of the file it was (one moved out
// of the way until its successor is in place). Its name is hidden and short, so that it fits
// wherever the target's name fits, and carries the id of the process it belongs to, so that
// a later run can tell the part files a killed run left from those of a run still going:
// ".formsift-part-" + process id + "-" + six random letters or digits. A part file that a
// word processor writes a .docx into ends in ".docx" as well, so that the word processor keeps
// the name it is given.

// The ending of a part file that a word processor writes a .docx into.
inline const QString convertedPartEnding = QStringLiteral(".docx");

// A new part-file name of this process, with the ending given (none, or convertedPartEnding).
QString newPartFileName(const QString &ending = {});

// The id of the process a part file of this name belongs to; nullopt when the name is not
// one of a part file.
std::optional<qint64> partFileOwner(const QString &name);

} // namespace formsift
