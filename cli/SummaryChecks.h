#pragma once

#include "document/TableRow.h"
#include "summary/LayoutComparison.h"

#include <QHash>
#include <QString>
#include <mutex>
#include <optional>

// Reads the summary's documents for the command line and notes whether each one's layout
// differs from the template's. The template is read first, as the summary reads it, and
// the documents then possibly on several threads at once. With strict, a document whose
// layout differs fails with that as its reason, so that it goes to the error list instead
// of the sheet.
class SummaryChecks {
public:
    SummaryChecks(QString model, bool strict);

    // The document reader the summary uses; throws as the reader does.
    formsift::TableRows read(const QString &path);

    // The first row (1-based, as the messages count rows) where the document's layout
    // leaves the template's before its last marked row; nullopt when it does not.
    std::optional<int> differingRow(const QString &document) const;

private:
    QString model_;
    bool strict_;
    formsift::TemplateLayout layout_;
    mutable std::mutex mutex_;
    QHash<QString, int> differing_;
};
