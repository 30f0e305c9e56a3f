#pragma once

#include "document/Package.h"
#include "document/TableRow.h"

namespace formsift {

// The table rows of the main document part of an opened package; see readTableRows.
TableRows readPackageRows(const Package &package);

} // namespace formsift
