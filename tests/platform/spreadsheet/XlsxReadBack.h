#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <ostream>
#include <utility>

namespace formsift::test {

// One cell of a .xlsx worksheet as the file holds it.
struct XlsxCell {
    QString type;         // "n" for a number, "s" for a text (shared or inline)
    QString value;        // the number as written, or the text
    QString numberFormat; // the format code, "General" when none
    bool wrap = false;

    bool operator==(const XlsxCell &other) const
    {
        return type == other.type && value == other.value && numberFormat == other.numberFormat && wrap == other.wrap;
    }
};

inline void PrintTo(const XlsxCell &cell, std::ostream *os)
{
    *os << cell.type.toStdString() << ":" << cell.value.toStdString() << " [" << cell.numberFormat.toStdString()
        << (cell.wrap ? ", wrap]" : "]");
}

// The parts of a .xlsx file that a summary writes, read straight from the package.
struct XlsxContent {
    QStringList sheets;                              // worksheet names, in order
    std::map<std::pair<int, int>, XlsxCell> cells;   // of the first sheet, by 1-based row and column
    std::map<int, double> widths;                    // column widths set, by 1-based column
};

// Throws std::runtime_error when the file is no workbook, or when a part is not UTF-8 or
// holds a character that XML 1.0 does not allow, which spreadsheet applications refuse.
XlsxContent readXlsx(const QString &path);

// A cell's text as spreadsheet applications show it: each "_x" + four hex digits + "_" of
// the written text read as the UTF-16 code unit of that number.
QString excelText(const QString &written);

} // namespace formsift::test
