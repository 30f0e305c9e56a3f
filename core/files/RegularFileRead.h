#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace formsift {

// The first maxBytes bytes of the file at path when it is a regular file (a link to one
// followed), opened without blocking, so that a named pipe or a device planted under that
// name never hangs the program; nullopt for anything else or when it cannot be read.
// With ownedByUs, a file that another user owns counts as anything else.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, bool ownedByUs = false);

} // namespace formsift
