#pragma once

#include "platform/processes/ProcessQuery.h"

#include <memory>

namespace formsift {

// Answers from the system's process table. Word's executable name (wordProcessName)
// selects the processes of LibreOffice (libreOfficeProcessNames) that convert for this
// process, told by the private profile on their command line, which carries the id of the
// process that made it (converterProfileOwner): they stand in for Word, named
// "LibreOffice 转换进程", while a LibreOffice the user has open, and the converters of another
// Formsift on the machine, do not. Any other name selects the processes of that name.
std::shared_ptr<ProcessQuery> processTableQuery();

} // namespace formsift
