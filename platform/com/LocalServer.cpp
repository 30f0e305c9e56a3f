#include "platform/com/LocalServer.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace formsift {

namespace {

// The executable of a command line as the registry holds it: quoted, or up to its first
// space when that names an .exe.
QString commandExecutable(const QString &command)
{
    const QString trimmed = command.trimmed();
    if (trimmed.startsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.indexOf(QLatin1Char('"'), 1) - 1);
    const int exe = trimmed.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive);
    return exe >= 0 ? trimmed.left(exe + 4) : trimmed.section(QLatin1Char(' '), 0, 0);
}

} // namespace

QString localServerExecutable(const CLSID &classId)
{
    wchar_t *text = nullptr;
    if (FAILED(StringFromCLSID(classId, &text)))
        return QString();
    const std::wstring key = L"CLSID\\" + std::wstring(text) + L"\\LocalServer32";
    CoTaskMemFree(text);

    wchar_t value[2048];
    DWORD size = sizeof value;
    // A REG_EXPAND_SZ value comes expanded as REG_SZ; asking for REG_EXPAND_SZ itself
    // without RRF_NOEXPAND is refused as an invalid parameter.
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return QString();
    const QString command = QString::fromWCharArray(value);
    return QFileInfo(QDir::fromNativeSeparators(commandExecutable(command))).fileName();
}

} // namespace formsift
