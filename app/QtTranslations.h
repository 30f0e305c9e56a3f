#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;
class QTranslator;

namespace formsift {

// Qt's own texts (the standard buttons, the file and input dialogs) in the system's Chinese:
// on a Chinese system, loads Qt's translation for the locale from qtTranslationsFolder() and
// installs it on the application, which owns it. The window's own texts are written in
// Chinese and stay as written. Returns the translator, or nullptr when the locale is not
// Chinese or no translation for it is there (Qt's texts then stay English).
QTranslator *installQtTranslations(QCoreApplication &application, const QLocale &locale);

// Where this system keeps Qt's translations: Qt's own translations folder on Linux, the
// "translations" folder beside the program on Windows.
QString qtTranslationsFolder();

} // namespace formsift
