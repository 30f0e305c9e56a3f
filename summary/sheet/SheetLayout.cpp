/*
 * Decides where the file names go and which titles stand in row 1. The highest column in use is
 * found first, the file-name column is placed right after it, and only a labelled template then
 * gets a header, whose presence moves the documents down one row.
 */
#include "summary/sheet/SheetLayout.h"

#include "core/FormsiftError.h"
#include "summary/template/ColumnNumber.h"
#include "summary/template/ColumnTitles.h"

#include <algorithm>
#include <vector>

namespace formsift {

namespace {

// The highest column the marks and the serial number fill; 0 when they fill none.
int lastColumnUsed(const TemplateForm &form, const SummaryOptions &options)
{
    int last = options.addSerial ? 1 : 0;
    for (const TemplateMark &mark : form.marks)
        last = std::max(last, mark.column);
    return last;
}

std::map<int, QString> headerTitles(const TemplateForm &form, const SummaryOptions &options)
{
    std::map<int, QString> titles;
    const std::vector<QString> markTitles = columnTitles(form);
    // emplace leaves an existing title alone, so the first mark of a column wins, and a mark in
    // column 1 keeps its title over the serial number's added below.
    for (std::size_t i = 0; i < form.marks.size(); ++i)
        titles.emplace(form.marks[i].column, markTitles[i]);
    if (options.addSerial)
        titles.emplace(1, QStringLiteral("序号"));
    return titles;
}

} // namespace

SheetLayout sheetLayout(const QString &model, const TemplateForm &form, const SummaryOptions &options)
{
    SheetLayout layout;
    if (!form.labelled() && !options.addFileColumn)
        return layout;
    const int last = lastColumnUsed(form, options);
    // The file names need last + 1: with 16383 as the last used column they take 16384, with 16384
    // there is no room.
    if (last >= lastColumn)
        throw FormsiftError(model, QStringLiteral("模板用到了工作表的最后一列 (第%1列), 文件名列没有位置").arg(lastColumn));
    layout.fileNameColumn = last + 1;
    if (form.labelled()) {
        layout.header = headerTitles(form, options);
        layout.header.emplace(layout.fileNameColumn, QStringLiteral("文件名"));
    }
    return layout;
}

} // namespace formsift
