/*
 * Turns a QString into a filesystem path through Qt's file name encoding.
 */
#include "core/NativePath.h"

#include <QFile>

namespace formsift {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace formsift
