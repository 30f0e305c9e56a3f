/*
 * Picks LibreOffice, while callers see only the DocxConverter interface.
 */
#include "platform/backends/SystemBackends.h"

#include "platform/libreoffice/LibreOfficeConverter.h"

namespace formsift {

std::shared_ptr<DocxConverter> systemDocxConverter()
{
    return libreOfficeConverter();
}

} // namespace formsift
