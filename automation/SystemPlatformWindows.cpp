#include "automation/SystemPlatform.h"

#include "automation/WindowsBackends.h"

namespace formsift {

namespace {

// The same limit per file as LibreOffice has on Linux.
constexpr std::chrono::seconds wordTimeLimit{120};

} // namespace

std::shared_ptr<WordProcessor> systemWordProcessor()
{
    return comWordProcessor(wordTimeLimit);
}

std::shared_ptr<ProcessQuery> systemProcessQuery()
{
    return wmiProcessQuery();
}

} // namespace formsift
