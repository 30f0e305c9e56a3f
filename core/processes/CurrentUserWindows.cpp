/*
 * Asks Windows for the name of the user this thread runs as.
 */
#include "core/processes/CurrentUser.h"

#include "core/FormsiftError.h"

#include <iterator>
#include <windows.h>

namespace formsift {

QString currentUserTag()
{
    wchar_t name[257];
    DWORD size = DWORD(std::size(name));
    if (!GetUserNameW(name, &size) || size == 0)
        throw FormsiftError(QString(), QStringLiteral("无法取得当前用户名"));
    // On success the size counts the closing null, which is dropped here.
    return QString::fromWCharArray(name, int(size) - 1);
}

} // namespace formsift
