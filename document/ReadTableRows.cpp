/*
 * Joins opening and reading: the temporary package lives until readPackageRows has returned its
 * rows.
 */
#include "document/ReadTableRows.h"

#include "document/Package.h"
#include "document/body/PackageRows.h"

namespace formsift {

TableRows readTableRows(const QString &path)
{
    return readPackageRows(Package::openFile(path));
}

} // namespace formsift
