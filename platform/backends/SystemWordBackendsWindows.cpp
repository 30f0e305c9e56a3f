#include "platform/backends/SystemBackends.h"

#include "platform/com/ComWordProcessor.h"
#include "platform/com/WmiProcessQuery.h"

namespace formsift {

namespace {

// The same limit per file as LibreOffice has on Linux.
constexpr std::chrono::seconds wordTimeLimit{120};

} // namespace

WordBackends systemWordBackends()
{
    const auto word = std::make_shared<ComWordProcessor>(wordTimeLimit);
    return {word, wmiProcessQuery(word)};
}

} // namespace formsift
