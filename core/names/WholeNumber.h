#pragma once

#include <QString>
#include <optional>

namespace formsift {

// A text read by the whole-number rule: Unicode white space trimmed at both ends, an
// optional sign, decimal digits of any script, single underscores only between digits.
struct WholeNumber {
    bool negative = false;
    QString digits; // ASCII digits, underscores removed, leading zeros kept

    // The value when it fits in an int; nullopt when it lies beyond (it never wraps).
    std::optional<int> toInt() const;
};

// nullopt when the text is not a whole number (the empty text included).
std::optional<WholeNumber> readWholeNumber(const QString &text);

} // namespace formsift
