#pragma once

#include <QString>
#include <optional>

namespace formsift {

// What one worksheet cell holds.
struct SpreadsheetCell {
    enum class Kind { Number, Text };

    double number = 0;  // Number: the value
    QString text;       // Text: the text as it shows
    int decimals = -1;  // Number: digits shown after the point; -1 for the general format
    Kind kind = Kind::Text;

    // The cell's lines, as they show, need wrapping.
    bool wraps() const;
    // Character columns the longest shown line needs, East Asian wide characters counting two.
    int displayWidth() const;
};

// The cell a text makes when typed in, so that it shows what was typed:
// - the empty text (or "'" alone) leaves the cell empty: nullopt;
// - a leading "'" makes the rest a text cell;
// - a plain decimal number ("-" optional, no leading zero unless the whole part is "0",
//   "." and digits optional) of at most 15 significant digits becomes a number cell
//   shown with as many decimals as typed; "-0" and its like stay text, since a number
//   cell would show them without their sign;
// - anything else is a text cell, exactly as typed.
std::optional<SpreadsheetCell> typedCell(const QString &text);

// A number cell in the general format.
SpreadsheetCell numberCell(double number);

// Character columns a line of text needs, East Asian wide and full-width characters counting two.
int displayWidth(const QString &line);

} // namespace formsift
