// Feeds arbitrary bytes to the reader as a whole .docx file.
#include "RowInvariants.h"
#include "document/DocumentError.h"
#include "document/Package.h"
#include "document/body/PackageRows.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Bytes that make no readable document are expected to end in a DocumentError, which is no
    // finding; an exception of another type escapes and stops the fuzzer like a crash.
    try {
        const formsift::Package package = formsift::Package::openBytes(
            QStringLiteral("fuzz.docx"), QByteArray(reinterpret_cast<const char *>(data), int(size)));
        formsift::fuzz::checkRowInvariants(formsift::readPackageRows(package));
    } catch (const formsift::DocumentError &) {
    }
    return 0;
}
