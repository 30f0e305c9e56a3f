// Feeds arbitrary bytes to the reader as the XML of a document's main part.
#include "RowInvariants.h"
#include "document/DocumentError.h"
#include "document/body/PackageRows.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    formsift::PartBytes bytes;
    bytes.data.reset(new char[size + 1]);
    std::memcpy(bytes.data.get(), data, size);
    bytes.size = size;
    try {
        formsift::fuzz::checkRowInvariants(
            formsift::readDocumentPart(QStringLiteral("fuzz.docx"), "word/document.xml", bytes));
    } catch (const formsift::DocumentError &) {
    }
    return 0;
}
