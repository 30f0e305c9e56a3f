#pragma once

#include "document/TableRow.h"
#include "summary/TemplateMap.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// A document whose layout leaves the template's before its last marked row.
struct DifferingLayout {
    QString document;
    int row = 0; // 1-based, as the messages count rows
};

// Reads the summary's documents for the command line and notes what the terminal is told
// about each: why a document failed, and whether its layout differs from the template's.
// The template is read first, as the summary reads it. With strict, a document whose
// layout differs fails with that as its reason, so that it goes to the error list instead
// of the sheet.
class SummaryChecks {
public:
    SummaryChecks(QString model, bool strict);

    // The document reader the summary uses; throws as the reader does.
    formsift::TableRows read(const QString &path);

    // Why the document failed: the reader's message, the layout, or what markedCellProblem says.
    QString reasonFor(const QString &document) const;
    // The documents read whose layout differs, in reading order.
    const std::vector<DifferingLayout> &differing() const { return differing_; }

private:
    QString model_;
    bool strict_;
    formsift::TableRows modelRows_;
    formsift::TemplateMap map_;
    QHash<QString, QString> reasons_;
    std::vector<DifferingLayout> differing_;
};

// Why the summary cannot write the document's marked cells, as it words it: the first cell
// the template marks that the document lacks ("没有第12个表格行"), or a mark that is no
// column number; nullopt when nothing stands in the way.
std::optional<QString> markedCellProblem(const formsift::TableRows &rows, const formsift::TemplateMap &map);
