/*
 * Opens a zip archive by its path in Qt's file name encoding.
 */
#include "document/ZipFileOpen.h"

#include <QFile>

namespace formsift {

zip_t *openZipFile(const QString &path, int flags, int *error)
{
    return zip_open(QFile::encodeName(path).constData(), flags, error);
}

} // namespace formsift
