/*
 * Tests a file by reading its table rows and dropping them; a FormsiftError means no.
 */
#include "automation/DocxPackage.h"

#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"

namespace formsift {

bool readsAsDocx(const QString &path)
{
    try {
        readTableRows(path);
        return true;
    } catch (const FormsiftError &) {
        return false;
    }
}

} // namespace formsift
