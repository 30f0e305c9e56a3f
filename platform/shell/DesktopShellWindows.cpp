#include "platform/shell/DesktopShell.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace formsift {

namespace {

// The Windows shell's "open": a folder in Explorer, a file in the application registered
// for its type. The shell may hand the file to an extension over COM, so the calling thread
// is in a COM apartment for the call: the window's GUI thread already is, a run's thread (a
// summary opening its workbook) is not.
class WindowsShell : public Shell {
public:
    bool open(const QString &path) override
    {
        if (!QFileInfo::exists(path))
            return false;
        const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        const bool entered = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
        const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open",
                                                                    reinterpret_cast<const wchar_t *>(native.utf16()),
                                                                    nullptr, nullptr, SW_SHOWNORMAL));
        if (entered)
            CoUninitialize();
        // ShellExecute reports success with a value above 32.
        return result > 32;
    }
};

} // namespace

std::shared_ptr<Shell> desktopShell()
{
    return std::make_shared<WindowsShell>();
}

} // namespace formsift
