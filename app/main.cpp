#include "app/FSXUIMain.h"
#include "core/ProcessTuning.h"

#include <QApplication>

// The window takes nothing from the command line: the application object sees only the
// program's name.
int main()
{
    formsift::tuneForManyDocuments();
    static char name[] = "formsift";
    static char *arguments[] = {name, nullptr};
    static int count = 1;
    QApplication application(count, arguments);
    formsift::Formsift window;
    window.show();
    application.exec();
    return 0;
}
