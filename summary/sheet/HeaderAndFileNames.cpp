#include "summary/sheet/HeaderAndFileNames.h"

#include "core/names/FileNameText.h"

#include <QFileInfo>

namespace formsift {

namespace {

// The typed form of a text that goes in as it is: a leading "'" keeps a title such as
// "2023.5" or a name such as "'a.docx" from being read as a number or losing its quote.
QString asText(const QString &text)
{
    return QLatin1Char('\'') + text;
}

} // namespace

void writeHeader(SpreadsheetWorksheet &sheet, const SheetLayout &layout)
{
    for (const auto &[column, title] : layout.header)
        sheet.setValue(1, column, asText(title));
}

void writeFileName(SpreadsheetWorksheet &sheet, const SheetLayout &layout, int c, const QString &document)
{
    if (layout.fileNameColumn != 0)
        sheet.setValue(layout.documentRow(c), layout.fileNameColumn, asText(readableText(QFileInfo(document).fileName())));
}

} // namespace formsift
