/*
 * Builds table rows from begin and end calls, which must nest properly because each end call pops
 * the top of a frame stack unchecked. Text and markup grow in two shared buffers, and the row,
 * cell and paragraph records hold offsets into them, so a nested row is stored once however many
 * rows surround it. When the outermost row ends, the totals are checked against the read budget,
 * the records become output rows, and the buffers are emptied for the next one.
 */
#include "document/rows/RowCollector.h"

#include "document/DocumentError.h"
#include "document/package/ReadBudget.h"
#include "document/rows/MarkupText.h"

namespace formsift {

// Rows are appended through a reference, so the caller's list must outlive the collector.
RowCollector::RowCollector(TableRows &rows, QString fileName) : out_(rows), fileName_(std::move(fileName))
{
}

bool RowCollector::inTable() const
{
    return !frames_.empty() && frames_.back().kind == Kind::Table;
}

bool RowCollector::inRow() const
{
    return !frames_.empty() && frames_.back().kind == Kind::Row;
}

RowCollector::Frame *RowCollector::innermostCell()
{
    return !frames_.empty() && frames_.back().kind == Kind::Cell ? &frames_.back() : nullptr;
}

void RowCollector::beginTable()
{
    // A paragraph waiting to be continued cannot reach across a nested table. Left pending, it
    // could later be found empty and cut the markup back to a point before the table.
    if (Frame *cell = innermostCell(); cell && cell->joining)
        finishParagraph(*cell, cell->joinedText, cell->joinedMarkup);
    if (rowDepth_ > 0) {
        markup_ += "<table>";
        for (const Frame &frame : frames_) {
            if (frame.kind == Kind::Cell)
                cells_[frame.record].holdsTable = true;
        }
    }
    frames_.push_back({Kind::Table});
    ++tableDepth_;
}

void RowCollector::endTable()
{
    frames_.pop_back();
    --tableDepth_;
    if (rowDepth_ > 0)
        markup_ += "</table>";
}

void RowCollector::beginRow()
{
    if (++rowCount_ > ReadBudget::maxRows)
        throw DocumentError(fileName_, QStringLiteral("文档的表格超过 %1 行，远超正常表单，拒绝读取").arg(ReadBudget::maxRows));
    ++rowDepth_;
    // The record is made when the row begins, which puts nested rows after the row that holds
    // them. Its cell range will also take in the cells of those nested rows.
    rows_.push_back({markup_.size(), 0, cells_.size(), 0, rowDepth_});
    markup_ += "<tr>";
    frames_.push_back({Kind::Row, rows_.size() - 1});
}

void RowCollector::endRow()
{
    markup_ += "</tr>";
    RowRecord &row = rows_[frames_.back().record];
    row.markupEnd = markup_.size();
    row.cellEnd = cells_.size();
    frames_.pop_back();
    // Nested rows wait for the outermost one, since the rows around them still need the shared
    // buffers.
    if (--rowDepth_ == 0)
        flushRows();
}

void RowCollector::beginCell(int columnSpan)
{
    if (columnSpan > 1) {
        markup_ += "<td colspan=\"";
        markup_ += std::to_string(columnSpan);
        markup_ += "\">";
    } else {
        markup_ += "<td>";
    }
    cells_.push_back({text_.size(), 0, spans_.size(), rowDepth_, false});
    frames_.push_back({Kind::Cell, cells_.size() - 1});
}

void RowCollector::endCell()
{
    Frame &cell = frames_.back();
    // No further paragraph can join now. Finishing may shrink the text, so it has to precede
    // taking the cell's end offset.
    if (cell.joining)
        finishParagraph(cell, cell.joinedText, cell.joinedMarkup);
    cells_[cell.record].textEnd = text_.size();
    markup_ += "</td>";
    frames_.pop_back();
}

void RowCollector::beginParagraph()
{
    paragraphOpen_ = true;
    Frame *cell = innermostCell();
    recording_ = cell != nullptr;
    if (!cell)
        return;
    // A continued paragraph keeps its first start and gets no new line feed, so "ab" joined by
    // "cd" is stored as one paragraph "abcd".
    if (cell->joining) {
        cell->joining = false;
        paragraphText_ = cell->joinedText;
        paragraphMarkup_ = cell->joinedMarkup;
        return;
    }
    paragraphText_ = text_.size();
    paragraphMarkup_ = markup_.size();
    // The text gets a line feed before each paragraph, the markup only between non-empty ones.
    // Paragraphs "a", "" and "b" leave a line feed before a and before b in the text, and
    // "a&#10;b" in the markup.
    text_ += '\n';
    if (cell->wroteParagraph)
        markup_ += "&#10;";
}

void RowCollector::endParagraph(bool joinsNext)
{
    if (recording_) {
        Frame &cell = frames_.back();
        if (joinsNext) {
            cell.joining = true;
            cell.joinedText = paragraphText_;
            cell.joinedMarkup = paragraphMarkup_;
        } else {
            finishParagraph(cell, paragraphText_, paragraphMarkup_);
        }
    }
    paragraphOpen_ = false;
    recording_ = false;
}

void RowCollector::finishParagraph(Frame &cell, std::size_t textStart, std::size_t markupStart)
{
    cell.joining = false;
    if (text_.size() == textStart + 1) { // nothing after the line feed: an empty paragraph
        text_.resize(textStart);
        markup_.resize(markupStart);
        return;
    }
    spans_.push_back({cell.record, textStart, text_.size()});
    cell.wroteParagraph = true;
}

void RowCollector::appendText(const char *utf8, std::size_t length)
{
    if (!recording_)
        return;
    text_.append(utf8, length);
    appendEscapedText(markup_, utf8, length);
}

void RowCollector::appendCharacter(char32_t c)
{
    // Surrogates and values past the Unicode range have no valid UTF-8 form, so the replacement
    // character stands in for them.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    char utf8[4];
    std::size_t length;
    if (c < 0x80) {
        utf8[0] = char(c);
        length = 1;
    } else if (c < 0x800) {
        utf8[0] = char(0xC0 | (c >> 6));
        utf8[1] = char(0x80 | (c & 0x3F));
        length = 2;
    } else if (c < 0x10000) {
        utf8[0] = char(0xE0 | (c >> 12));
        utf8[1] = char(0x80 | ((c >> 6) & 0x3F));
        utf8[2] = char(0x80 | (c & 0x3F));
        length = 3;
    } else {
        utf8[0] = char(0xF0 | (c >> 18));
        utf8[1] = char(0x80 | ((c >> 12) & 0x3F));
        utf8[2] = char(0x80 | ((c >> 6) & 0x3F));
        utf8[3] = char(0x80 | (c & 0x3F));
        length = 4;
    }
    appendText(utf8, length);
}

QString RowCollector::ownText(std::size_t cellIndex, const CellRecord &cell) const
{
    std::string own;
    // Spans from before the cell are skipped by spanBegin. Those of nested cells fall inside the
    // range too, and are told apart by their cell index.
    for (std::size_t s = cell.spanBegin; s < spans_.size() && spans_[s].begin < cell.textEnd; ++s) {
        if (spans_[s].cell == cellIndex)
            own.append(text_, spans_[s].begin, spans_[s].end - spans_[s].begin);
    }
    return own.empty() ? QString() : QString::fromUtf8(own.data() + 1, int(own.size() - 1));
}

TableCell RowCollector::cellValue(const CellRecord &cell) const
{
    // Every paragraph in text_ starts with its line feed; the first one is no separator.
    TableCell value;
    if (cell.textEnd > cell.textBegin)
        value.text = QString::fromUtf8(text_.data() + cell.textBegin + 1, int(cell.textEnd - cell.textBegin - 1));
    // The index comes from the address, so cell must be an element of cells_ and not a copy.
    value.ownText = cell.holdsTable ? ownText(std::size_t(&cell - cells_.data()), cell) : value.text;
    return value;
}

void RowCollector::flushRows()
{
    // UTF-8 bytes bound UTF-16 code units from above. Each cell gives its text and own
    // text, and the row texts together hold at most every cell's text once more.
    for (const RowRecord &row : rows_)
        outputSize_ += row.markupEnd - row.markupBegin;
    for (const CellRecord &cell : cells_)
        outputSize_ += 3 * (cell.textEnd - cell.textBegin);
    if (outputSize_ > ReadBudget::maxCharacters)
        throw DocumentError(fileName_, QStringLiteral("文档的表格内容超过 %1 M 个字符，远超正常表单，拒绝读取")
                                           .arg(ReadBudget::maxCharacters >> 20));
    // Overlapping ranges are meant to count repeatedly: an outer row with one cell that holds a
    // nested row of two cells adds 3 + 2 = 5.
    for (const RowRecord &row : rows_)
        cellCount_ += row.cellEnd - row.cellBegin;
    if (cellCount_ > ReadBudget::maxCells)
        throw DocumentError(fileName_, QStringLiteral("文档的表格单元格超过 %1 个，远超正常表单，拒绝读取").arg(ReadBudget::maxCells));

    std::vector<TableCell> cellValues;
    cellValues.reserve(cells_.size());
    for (const CellRecord &cell : cells_)
        cellValues.push_back(cellValue(cell));

    for (const RowRecord &record : rows_) {
        TableRow row;
        row.markup = QString::fromUtf8(markup_.data() + record.markupBegin, int(record.markupEnd - record.markupBegin));
        row.cells.assign(cellValues.begin() + std::ptrdiff_t(record.cellBegin),
                         cellValues.begin() + std::ptrdiff_t(record.cellEnd));
        for (std::size_t c = record.cellBegin; c < record.cellEnd; ++c) {
            // A cell's text already includes that of the tables inside it, so adding deeper cells
            // would repeat their text.
            if (cells_[c].depth == record.depth)
                row.text += cellValues[c].text;
        }
        out_.push_back(std::move(row));
    }
    // The three running totals are not reset, because their limits apply to the whole document.
    rows_.clear();
    cells_.clear();
    spans_.clear();
    text_.clear();
    markup_.clear();
}

} // namespace formsift
