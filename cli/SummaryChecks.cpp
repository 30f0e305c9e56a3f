#include "cli/SummaryChecks.h"

#include "core/FormsiftError.h"
#include "core/WholeNumber.h"
#include "document/ReadTableRows.h"
#include "summary/LayoutComparison.h"

SummaryChecks::SummaryChecks(QString model, bool strict) : model_(std::move(model)), strict_(strict) {}

formsift::TableRows SummaryChecks::read(const QString &path)
{
    formsift::TableRows rows;
    try {
        rows = formsift::readTableRows(path);
    } catch (const formsift::FormsiftError &error) {
        reasons_.insert(path, error.reason());
        throw;
    }
    if (path == model_) {
        modelRows_ = rows;
        map_ = formsift::buildTemplateMap(rows);
        return rows;
    }
    if (const std::optional<int> row = formsift::firstDifferingRow(modelRows_, map_, rows)) {
        differing_.push_back({path, *row + 1});
        if (strict_) {
            const QString reason = QStringLiteral("版式与模板不同: 第%1个表格行").arg(*row + 1);
            reasons_.insert(path, reason);
            throw formsift::FormsiftError(path, reason);
        }
    }
    if (const std::optional<QString> missing = markedCellProblem(rows, map_))
        reasons_.insert(path, *missing);
    return rows;
}

QString SummaryChecks::reasonFor(const QString &document) const
{
    return reasons_.value(document, QStringLiteral("模板标记的单元格无法写入结果表"));
}

std::optional<QString> markedCellProblem(const formsift::TableRows &rows, const formsift::TemplateMap &map)
{
    for (const auto &[r, marks] : map) {
        for (const auto &[u, columnText] : marks) {
            if (r >= int(rows.size()))
                return QStringLiteral("没有第%1个表格行").arg(r + 1);
            if (u >= int(rows[size_t(r)].cells.size()))
                return QStringLiteral("第%1个表格行没有第%2个单元格").arg(r + 1).arg(u + 1);
            const std::optional<formsift::WholeNumber> number = formsift::readWholeNumber(columnText);
            if (!number || !number->toInt())
                return QStringLiteral("模板单元格中的“%1”不是列号").arg(columnText);
        }
    }
    return std::nullopt;
}
