#pragma once

#include <QString>
#include <QStringList>

namespace formsift {

// LibreOffice's processes by name: the start script, its launcher and the office itself.
inline const QString libreOfficeStartScript = QStringLiteral("soffice");
inline const QString libreOfficeLauncher = QStringLiteral("oosplash");
inline const QString libreOfficeOffice = QStringLiteral("soffice.bin");
inline const QStringList libreOfficeProcessNames = {libreOfficeOffice, libreOfficeStartScript, libreOfficeLauncher};

// Whether a LibreOffice process of the user runs on this machine. Throws FormsiftError
// when the running processes cannot be listed.
bool libreOfficeRunsFor(const QString &user);

} // namespace formsift
