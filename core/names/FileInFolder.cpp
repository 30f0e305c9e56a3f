/*
 * Joins a folder and a name as text, without looking at the disk.
 */
#include "core/names/SamePath.h"

namespace formsift {

QString fileInFolder(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace formsift
