/*
 * Pairs the LibreOffice converter with the process table query that watches for its end.
 */
#include "platform/backends/SystemBackends.h"

#include "platform/libreoffice/LibreOfficeWordProcessor.h"
#include "platform/libreoffice/ProcessTableQuery.h"

namespace formsift {

WordBackends systemWordBackends()
{
    return {libreOfficeWordProcessor(), processTableQuery()};
}

} // namespace formsift
