#pragma once

#include <QString>

namespace formsift {

// Whether a LibreOffice process of the user runs on this machine. Throws FormsiftError
// when the running processes cannot be listed.
bool libreOfficeRunsFor(const QString &user);

} // namespace formsift
