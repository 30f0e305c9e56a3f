#include "platform/backends/SystemBackends.h"

#include "platform/com/ComAutomation.h"
#include "platform/com/ComWordConverter.h"

namespace formsift {

namespace {

// The same limit per file as LibreOffice has on Linux.
constexpr std::chrono::seconds wordTimeLimit{120};

} // namespace

std::shared_ptr<DocxConverter> systemDocxConverter()
{
    return comWordConverter(comAutomation(), wordTimeLimit);
}

} // namespace formsift
