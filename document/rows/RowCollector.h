#pragma once

#include "document/TableRow.h"

#include <QString>

#include <cstddef>
#include <string>
#include <vector>

namespace formsift {

// Receives the structure of a document body as a walk meets it (tables, rows, cells,
// paragraphs and their text) and turns it into table rows: each row with its markup, its
// text and its cells, nested rows right after the row that holds them. Text counts only
// in paragraphs inside cells; everything else a walk reports is structure.
//
// A cell's text is its non-empty paragraphs, nested ones included, joined by line feeds;
// its own text leaves out the paragraphs of tables nested in it. A row's text is the texts
// of its own cells, one after the other.
//
// A nested row's text and markup are also part of every row and cell around it, so deep
// nesting multiplies what a document gives. A document that passes the read budget's
// rows, cells or characters is refused with a DocumentError naming fileName as soon as
// the walk gets there, before the rows are made.
class RowCollector {
public:

    RowCollector(TableRows &rows, QString fileName);

    int tableDepth() const { return tableDepth_; }
    bool inTable() const; // directly inside a table, outside its rows
    bool inRow() const;   // directly inside a row, outside its cells

    void beginTable();
    void endTable();
    void beginRow();
    void endRow();
    void beginCell(int columnSpan);
    void endCell();

    void beginParagraph();
    // joinsNext: the paragraph mark is deleted, so the next paragraph of the same cell
    // continues this one.
    void endParagraph(bool joinsNext);
    // Whether text appended now would count: an open paragraph inside a cell.
    bool recordingText() const { return recording_; }
    void appendText(const char *utf8, std::size_t length);
    void appendCharacter(char32_t character);

private:
    enum class Kind { Table, Row, Cell };
    struct Frame {
        Kind kind;
        std::size_t record = 0;           // the row or cell record
        bool wroteParagraph = false;      // a cell that already holds a paragraph
        bool joining = false;             // a cell whose last paragraph continues
        std::size_t joinedText = 0;       // where that paragraph started
        std::size_t joinedMarkup = 0;
    };
    struct RowRecord {
        std::size_t markupBegin, markupEnd;
        std::size_t cellBegin, cellEnd;
        int depth;
    };
    struct CellRecord {
        std::size_t textBegin, textEnd;
        std::size_t spanBegin;
        int depth;
        bool holdsTable;
    };
    struct Span { // one non-empty paragraph of a cell, with its leading line feed
        std::size_t cell, begin, end;
    };

    Frame *innermostCell();
    void finishParagraph(Frame &cell, std::size_t textStart, std::size_t markupStart);
    void flushRows();
    TableCell cellValue(const CellRecord &cell) const;
    QString ownText(std::size_t cellIndex, const CellRecord &cell) const;

    TableRows &out_;
    QString fileName_;
    std::vector<Frame> frames_;
    int tableDepth_ = 0;
    int rowDepth_ = 0;

    // The rows of the top-level row being read, and what they are made of.
    std::vector<RowRecord> rows_;
    std::vector<CellRecord> cells_;
    std::vector<Span> spans_;
    std::string text_;
    std::string markup_;

    bool paragraphOpen_ = false;
    bool recording_ = false;
    std::size_t paragraphText_ = 0;
    std::size_t paragraphMarkup_ = 0;
    std::size_t outputSize_ = 0; // an upper bound of the code units given out so far
    std::size_t rowCount_ = 0;
    std::size_t cellCount_ = 0; // cells given out, a nested one once for each row around it
};

} // namespace formsift
