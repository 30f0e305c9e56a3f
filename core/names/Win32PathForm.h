#pragma once

#include <QString>

namespace formsift {

// The form of an absolute path that Win32's wide file calls take whatever its length; the
// same text on Linux as on Windows. Its separators are "\". A path of 248 UTF-16 units or
// more (a new folder must leave room under MAX_PATH for an 8.3 name in it) is given in the
// long form, "\\?\C:\..." for a drive path and "\\?\UNC\server\share\..." for a UNC path,
// which the system takes as it stands: it is cleaned first, so that it has no doubled
// separator, no "." segment, no ".." (which goes no higher than the drive or the share) and
// no separator at its end. A path in a device form already ("\\?\...", "\\.\...") is left as
// it is; a relative path, or a UNC path without its share, gets only its separators.
QString win32PathForm(const QString &path);

// The ordinary form of a path that Win32 gives back in the long form: "\\?\C:\..." as
// "C:\...", "\\?\UNC\server\..." as "\\server\..."; any other path (a volume's name, say)
// as it is.
QString withoutLongForm(const QString &path);

} // namespace formsift
