#pragma once

#include "platform/spreadsheet/Spreadsheet.h"
#include "summary/files/ErrorList.h"

#include <QString>
#include <QStringList>

namespace formsift {

// Puts a saving run's error list and workbook in the folder together at the end of the run,
// so that the "error.txt" and "result.xlsx" standing there, whenever the process is killed,
// belong to one run. The earlier result and then the earlier error list are moved aside
// (MovedAside.h), the new error list is written when a document failed, the workbook is
// saved as result, and the moved files are removed. A kill at any moment thus leaves both
// earlier files, the earlier error list alone, neither, the new error list alone, or both
// new ones; what stood aside goes with the part files that the next run in the folder
// sweeps. When anything before the last step fails, the new error list goes again and the
// earlier files are put back, so that both stand as they were; the FormsiftError thrown
// names what failed, and any file that could not be put back and where it is.
// Throws FormsiftError before anything moves when the spreadsheet would not replace result.
void saveResultAndErrorList(const Spreadsheet &spreadsheet, ResultWorkbook &workbook,
                            const QString &result, ErrorList &errors, const QStringList &failedDocuments);

} // namespace formsift
