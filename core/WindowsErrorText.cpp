/*
 * Lets the system allocate the message text, then copies it into a QString before freeing it.
 */
#include "core/WindowsErrorText.h"

namespace formsift {

QString windowsErrorText(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message = length ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    // text stays null when no message was found, which LocalFree accepts.
    LocalFree(text);
    return message;
}

} // namespace formsift
