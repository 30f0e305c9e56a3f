#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace formsift {

// The argument that starts LibreOffice with a profile of its own: this, then the profile
// folder's file URL.
inline const QString libreOfficeProfileArgument = QStringLiteral("-env:UserInstallation=");

// The file URL of a local file or folder as LibreOffice is given it (a profile, a file to
// convert), whatever bytes its name holds.
QString officeFileUrl(const QString &path);

// Removes the socket that LibreOffice started with the profile folder keeps so as to run once per
// profile, where it is left: LibreOffice makes it in /tmp (in /var/tmp where /tmp may not be
// written) whatever TMPDIR says, named after the user and the profile's URL, and removes it only
// when it ends normally. Only a socket of this user is removed, never a link. For a converter
// that has been killed, or has crashed.
void removeConverterPipe(const QString &profileFolder);

// The process that made the private profile (a folder named officeProfilePrefix + its id
// + ...) which a converter was started with, read from the converter's arguments; nullopt
// when it runs with no profile of ours.
std::optional<qint64> converterProfileOwner(const QStringList &arguments);

} // namespace formsift
