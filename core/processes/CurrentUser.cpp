/*
 * Gives the real user id in decimal digits.
 */
#include "core/processes/CurrentUser.h"

#include <unistd.h>

namespace formsift {

QString currentUserTag()
{
    return QString::number(::getuid());
}

} // namespace formsift
