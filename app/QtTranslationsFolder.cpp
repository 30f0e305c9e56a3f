/*
 * Takes the folder from Qt itself, as its library information reports it.
 */
#include "app/QtTranslations.h"

#include <QLibraryInfo>

namespace formsift {

QString qtTranslationsFolder()
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
}

} // namespace formsift
