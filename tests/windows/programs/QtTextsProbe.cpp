// Installs Qt's translation for the system's locale the way the window does and prints, in
// UTF-8, the locale's name and the texts of the standard OK and Cancel buttons.
#include "app/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    formsift::installQtTranslations(app, QLocale::system());
    const QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const QString line = QLocale::system().name() + QLatin1Char(' ') + box.button(QDialogButtonBox::Ok)->text()
        + QLatin1Char(' ') + box.button(QDialogButtonBox::Cancel)->text();
    std::printf("%s\n", line.toUtf8().constData());
    return 0;
}
