/*
 * Answers both questions with constants, so a leftover "~$NAME" file counts as held.
 */
#include "platform/spreadsheet/FileInUse.h"

namespace formsift {

bool heldAgainstReplacing(const QString &)
{
    return false;
}

bool officeOwnerFileHeld(const QString &)
{
    return true;
}

} // namespace formsift
