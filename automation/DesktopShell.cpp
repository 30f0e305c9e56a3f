#include "automation/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace formsift {

namespace {

class DesktopShell : public Shell {
public:
    bool open(const QString &path) override
    {
        // The desktop services report success for paths that do not exist.
        if (!QFileInfo::exists(path))
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

} // namespace

std::shared_ptr<Shell> desktopShell()
{
    return std::make_shared<DesktopShell>();
}

} // namespace formsift
