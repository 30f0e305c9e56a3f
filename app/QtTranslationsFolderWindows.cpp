#include "app/QtTranslations.h"

#include <QCoreApplication>

namespace formsift {

// The package carries Qt's translations beside the programs; Qt's own folder is where it
// was built.
QString qtTranslationsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

} // namespace formsift
