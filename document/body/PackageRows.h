#pragma once

#include "document/Package.h"
#include "document/TableRow.h"

#include <string>

namespace formsift {

// The table rows of the main document part of an opened package; see readTableRows.
TableRows readPackageRows(const Package &package);

// The table rows of a main document part's XML, parsed in place; fileName and partName
// name it in error messages. The parts it refers to (styles, settings) come from package;
// without one it is read as if it had none.
TableRows readDocumentPart(const QString &fileName, const std::string &partName, PartBytes &bytes,
                           const Package *package = nullptr);

} // namespace formsift
