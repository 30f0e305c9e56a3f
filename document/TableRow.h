#pragma once

#include <QString>
#include <vector>

namespace formsift {

// One td of a document's rendering.
struct TableCell {
    QString text;    // all paragraphs inside the cell, nested tables included, joined by "\n"
    QString ownText; // the same without the paragraphs of tables nested in the cell
};

// One tr of a document's rendering.
struct TableRow {
    QString markup; // the tr as an HTML serialiser writes it; never holds a raw line break
    QString text;   // all text inside the row, with no separator between its cells
    std::vector<TableCell> cells; // every td inside the row, nested ones included, in start-tag order
};

using TableRows = std::vector<TableRow>;

} // namespace formsift
