#pragma once

#include <QString>

#include <optional>

class QIODevice;

namespace formsift {

// Why the zip is refused for the number of files its directory lists, or nullopt when
// that number is within the read budget. Opening a zip loads its whole directory, so this
// is asked first, of the end-of-directory records only (each one that the opening would
// try, in its zip64 form where it has one); a zip without such a record is left to the
// opening to refuse.
std::optional<QString> entryCountRefusal(QIODevice &zip);

} // namespace formsift
