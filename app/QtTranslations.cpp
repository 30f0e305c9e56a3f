#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace formsift {

QTranslator *installQtTranslations(QCoreApplication &application, const QLocale &locale)
{
    if (locale.language() != QLocale::Chinese)
        return nullptr;
    // Qt is translated into Chinese of the mainland (simplified) and of Taiwan (traditional);
    // Hong Kong, Macao and Singapore take the one written in their script.
    const QString name = locale.script() == QLocale::TraditionalChineseScript ? QStringLiteral("qtbase_zh_TW")
                                                                             : QStringLiteral("qtbase_zh_CN");
    auto *translator = new QTranslator(&application);
    if (!translator->load(name, qtTranslationsFolder())) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace formsift
