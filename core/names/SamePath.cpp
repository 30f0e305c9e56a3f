/*
 * Compares the paths as plain text, so "/a/../b" and "/b" differ.
 */
#include "core/names/SamePath.h"

namespace formsift {

bool samePath(const QString &a, const QString &b)
{
    return a == b;
}

} // namespace formsift
