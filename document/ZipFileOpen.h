#pragma once

#include <QString>
#include <zip.h>

namespace formsift {

// zip_open for a path in any language: through its UTF-16 name on Windows. Returns null
// with libzip's error code in *error when the archive cannot be opened.
zip_t *openZipFile(const QString &path, int flags, int *error);

} // namespace formsift
