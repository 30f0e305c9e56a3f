#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace formsift {

// The argument that starts LibreOffice with a profile of its own: this, then the profile
// folder's file URL.
inline const QString libreOfficeProfileArgument = QStringLiteral("-env:UserInstallation=");

// The process that made the private profile (a folder named officeProfilePrefix + its id
// + ...) which a converter was started with, read from the converter's arguments; nullopt
// when it runs with no profile of ours.
std::optional<qint64> converterProfileOwner(const QStringList &arguments);

} // namespace formsift
