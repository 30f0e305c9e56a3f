#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace formsift {

// Why the system would not open the file, where the user can do something about it.
enum class SystemOpenFailure {
    Missing,
    PathThroughAFile, // a folder on the way is a file
    LinkLoop,
    NameTooLong,
    TooManyOpenFiles,
    OutOfMemory,
};

QString openFailureReason(SystemOpenFailure failure);

// What to tell the user when libzip cannot open the archive, given libzip's error code and
// the file's contents as contentsToExamine gives them (null when the file cannot be read).
QString openFailureReason(int zipError, const QByteArray &contents);

// The beginning of the open file, or all of it when it is a compound file that is not too
// large: enough to tell which other format it is. Null when it cannot be read.
QByteArray contentsToExamine(QIODevice &file);

} // namespace formsift
