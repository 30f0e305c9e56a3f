#pragma once

#include "document/TableRow.h"
#include "summary/rows/RowAlignment.h"
#include "summary/template/TemplateForm.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace formsift {

// What a template that holds labels takes from one document: the trimmed own text of each
// marked cell, in the template's order, from the document row that its template row
// matches (RowAlignment.h), and the rows that did not match.
struct AlignedTexts {
    bool sameForm = false;   // some row of the document matched a template row that holds labels
    std::vector<QString> texts; // one a mark; empty for a mark whose row matched no document row
    QStringList extraRows;   // the document's rows that match no template row, as rowName names them
    QStringList missingRows; // the template's rows that match no document row, the same way
};

AlignedTexts takeAlignedTexts(const TableRows &document, const TemplateForm &form, const RowAligner &aligner);

// A row by its number, counted from 1, and its first text: the first line of the first
// cell that holds text, "第5个表格行“李四”"; "第5个表格行" for a row without text.
QString rowName(const TableRows &rows, int row);

// The rows that did not match, for a person: "多出第5个表格行“李四”、第6个表格行“王五”;
// 缺少第7个表格行“填表日期：”", either part left out when it has no rows.
QString unmatchedRows(const QStringList &extraRows, const QStringList &missingRows);

} // namespace formsift
