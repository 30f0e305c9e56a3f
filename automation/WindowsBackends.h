#pragma once

#include "automation/ProcessQuery.h"
#include "automation/WordProcessor.h"

#include <chrono>
#include <memory>

namespace formsift {

// Word over COM, late-bound through IDispatch: "Word.Application" or, where Word is not
// there, WPS Office's "KWPS.Application", then "WPS.Application". Word runs invisible with
// its alerts off; a conversion that takes longer than the limit ends the processes the
// application started, and the call waiting on them fails.
std::shared_ptr<WordProcessor> comWordProcessor(std::chrono::milliseconds timeLimit);

// The process query of Windows Management Instrumentation. "WINWORD.EXE" in a query stands
// for the executable of the word processor this program created last.
std::shared_ptr<ProcessQuery> wmiProcessQuery();

} // namespace formsift
