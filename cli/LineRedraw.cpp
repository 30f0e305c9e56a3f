/*
 * Redraws a terminal line by carriage return and erase-to-end sequence.
 */
#include "cli/LineRedraw.h"

#include <unistd.h>

namespace formsift {

bool canRedrawLine()
{
    return ::isatty(STDERR_FILENO) == 1;
}

void blankLine(QTextStream &err)
{
    err << "\r\x1b[K";
}

} // namespace formsift
