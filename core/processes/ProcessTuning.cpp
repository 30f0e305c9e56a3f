/*
 * Adjusts heap trimming and the time zone variable under glibc; elsewhere it does nothing.
 */
#include "core/processes/ProcessTuning.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace formsift {

void tuneForManyDocuments()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // A TZ that is already set is kept.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
#endif
}

} // namespace formsift
