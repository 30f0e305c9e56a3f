#include "convert/Clock.h"
#include "convert/LegacyConversion.h"
#include "core/files/FileStatus.h"
#include "core/FormsiftError.h"
#include "platform/backends/SystemBackends.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// wait-for-word FILE: deletes FILE once no Word process runs, as the .doc step does after a
// conversion, if it is still as it was when the program began, and prints "deleted", "kept"
// or "changed".
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: wait-for-word FILE\n", stderr);
        return 2;
    }
    try {
        const formsift::DocRemoval removal =
            formsift::deleteDocWhenConverterEnds(arguments[1], formsift::fileStatus(arguments[1]),
                                                 *formsift::systemDocxConverter(), *formsift::systemClock());
        std::puts(removal == formsift::DocRemoval::Deleted ? "deleted"
                  : removal == formsift::DocRemoval::Kept  ? "kept"
                                                           : "changed");
        return 0;
    } catch (const formsift::FormsiftError &error) {
        std::fputs((error.message() + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return 1;
    }
}
