#pragma once

#include "document/TableRow.h"
#include "summary/template/TemplateForm.h"

#include <QString>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace formsift {

// How a document's rows match the rows of a template that holds labels; every position is
// 0-based.
struct RowAlignment {
    static constexpr int noRow = -1;

    bool sameForm = false;         // at least one template row that holds labels found its row
    std::vector<int> documentRows; // for each template row, the document row it matches, or noRow
    std::vector<int> extraRows;    // the document's rows that match no template row, ascending
    std::vector<int> missingRows;  // the template's rows that match no document row, ascending

    bool exact() const { return extraRows.empty() && missingRows.empty(); }
};

// Matches each document's rows to a labelled template's rows, keeping their order, before
// any value is taken; worked out once for the template and then used for every document.
//
// A template row that holds labels matches a document row with as many cells of its own
// (the cells of tables nested in them left out) and the same texts at the labels' places: trimmed, with the full-width colon and space taken
// for the half-width ones ("姓名：" is "姓名:"). A row without labels (marks and empty
// cells only) matches a document row of the same structure (rowStructure). Of all the ways
// to match rows in order, the one that matches the most rows with labels is taken, and of
// those the one that matches the most rows without labels: the labelled rows anchor the
// others, which fill the room between their anchored neighbours. Where the choice is still
// open (a repeated block such as the rows of family members), each template row takes the
// earliest document row it can, so the row added at the end of a block is the extra one
// and the last rows of a block that came short are the missing ones.
//
// Time and memory grow with the number of template rows times document rows.
class RowAligner {
public:
    explicit RowAligner(const TemplateForm &form);

    RowAlignment align(const TableRows &document) const;

private:
    struct TemplateRow {
        std::size_t cells = 0; // its own cells, those of its nested tables left out
        std::vector<std::pair<std::size_t, QString>> labels; // position among its own cells, label as compared
        std::string structure;                               // for a row without labels
    };
    struct DocumentRow {
        std::string structure;
        std::vector<std::size_t> ownCells; // the positions of its own cells among all its cells
    };

    bool matches(const TemplateRow &model, const TableRow &row, const DocumentRow &shape) const;

    std::vector<TemplateRow> rows_;
    long long labelWeight_ = 1; // more than all rows without labels together
};

} // namespace formsift
