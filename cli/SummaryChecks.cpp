/*
 * Reads documents for a summary and remembers which ones leave the template's layout: reading the
 * template's path fills layout_, later reads compare against it, and differingRow looks up what
 * they noted.
 */
#include "cli/SummaryChecks.h"

#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "summary/LayoutComparison.h"

SummaryChecks::SummaryChecks(QString model, bool strict) : model_(std::move(model)), strict_(strict) {}

formsift::TableRows SummaryChecks::read(const QString &path)
{
    formsift::TableRows rows = formsift::readTableRows(path);
    if (path == model_) {
        layout_ = formsift::TemplateLayout(rows, formsift::buildTemplateMap(rows));
        return rows;
    }
    // layout_ is read here without the lock, so the template's read must have finished before any
    // document's begins.
    if (const std::optional<int> row = layout_.firstDifferingRow(rows)) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Stored 1-based: a difference at index 0 is kept as row 1.
            differing_.insert(path, *row + 1);
        }
        if (strict_)
            throw formsift::FormsiftError(path, QStringLiteral("版式与模板不同: 第%1个表格行").arg(*row + 1));
    }
    return rows;
}

std::optional<int> SummaryChecks::differingRow(const QString &document) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = differing_.constFind(document);
    return found == differing_.constEnd() ? std::nullopt : std::optional<int>(*found);
}
