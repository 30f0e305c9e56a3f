#pragma once

#include "automation/ProcessQuery.h"
#include "automation/WordProcessor.h"

#include <memory>

namespace formsift {

// The word processor and the process query of the platform the program was built for:
// LibreOffice and the process table on Linux; Word (or WPS Office) over COM and WMI on Windows.
std::shared_ptr<WordProcessor> systemWordProcessor();
std::shared_ptr<ProcessQuery> systemProcessQuery();

} // namespace formsift
