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

void writeHeader(WorkbookRow &row, const SheetLayout &layout)
{
    for (const auto &[column, title] : layout.header)
        row.setText(column, asText(title));
}

void writeFileName(WorkbookRow &row, const SheetLayout &layout, const QString &document)
{
    if (layout.fileNameColumn != 0)
        row.setText(layout.fileNameColumn, asText(readableText(QFileInfo(document).fileName())));
}

} // namespace formsift
