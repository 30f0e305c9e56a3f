#include "app/DisplayScaling.h"
#include "app/FSXUIMain.h"
#include "app/QtTranslations.h"
#include "core/names/FileNameText.h"
#include "core/processes/ProcessTuning.h"
#include "platform/backends/LeftoverSweep.h"

#include <QApplication>

// The window takes nothing from the command line: the application object sees only the
// program's name.
int main()
{
    formsift::useByteExactFileNames();
    formsift::tuneForManyDocuments();
    // What a killed run left would hold back every deletion of a converted .doc.
    formsift::sweepLeftovers();
    formsift::scaleWithTheDisplay();
    static char name[] = "formsift";
    static char *arguments[] = {name, nullptr};
    static int count = 1;
    QApplication application(count, arguments);
    formsift::installQtTranslations(application, QLocale::system());
    formsift::Formsift window;
    window.show();
    application.exec();
    return 0;
}
