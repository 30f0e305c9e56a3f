/*
 * Chooses LibreOffice, with its default options, and the process table as backends.
 */
#include "automation/SystemPlatform.h"

namespace formsift {

std::shared_ptr<WordProcessor> systemWordProcessor()
{
    return libreOfficeWordProcessor();
}

std::shared_ptr<ProcessQuery> systemProcessQuery()
{
    return processTableQuery();
}

} // namespace formsift
