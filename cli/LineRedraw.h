#pragma once

#include <QTextStream>

namespace formsift {

// Standard error as a terminal on which one line is drawn and redrawn in place, each system
// its own way: escape sequences on a Linux terminal; on a Windows console, escape sequences
// where it processes them, otherwise the console's own calls.

// Whether standard error is a terminal the line can be drawn on. On Windows that is a
// console, which is made to process escape sequences where it can.
bool canRedrawLine();

// Blanks the line the cursor stands on, after what err holds, and puts the cursor at its
// start. Only for a standard error that canRedrawLine() takes.
void blankLine(QTextStream &err);

} // namespace formsift
