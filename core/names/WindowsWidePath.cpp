/*
 * Turns Qt paths into wide strings for Win32.
 */
#include "core/names/WindowsWidePath.h"

#include "core/names/Win32PathForm.h"

#include <QFileInfo>

namespace formsift {

std::wstring widePath(const QString &path)
{
    // absoluteFilePath() also serves files that do not exist yet.
    return win32PathForm(QFileInfo(path).absoluteFilePath()).toStdWString();
}

} // namespace formsift
