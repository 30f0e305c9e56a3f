/*
 * Finds which process made a converter's private profile by taking the profile folder's name out
 * of the converter's command line.
 */
#include "platform/processes/ConverterProfile.h"

#include "core/files/OwnedTemporaryFolders.h"

namespace formsift {

std::optional<qint64> converterProfileOwner(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(libreOfficeProfileArgument))
            continue;
        const QString url = argument.mid(libreOfficeProfileArgument.size());
        const QString name = url.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        if (name.startsWith(officeProfilePrefix))
            return folderOwner(name);
    }
    return std::nullopt;
}

} // namespace formsift
