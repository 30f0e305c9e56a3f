#pragma once

#include "platform/com/ComWordProcessor.h"
#include "platform/processes/ProcessQuery.h"

#include <memory>

namespace formsift {

// The process query of Windows Management Instrumentation. Word's executable name
// (wordProcessName) in a query stands for the executable that serves the class the word
// processor created last (ComWordProcessor::createdServer).
std::shared_ptr<ProcessQuery> wmiProcessQuery(std::shared_ptr<const ComWordProcessor> word);

} // namespace formsift
