#include "platform/shell/DesktopShell.h"

#include <QDesktopServices>
#include <QFile>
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
        // The URL carries the name's bytes, so that a name that is not UTF-8 opens too.
        const QByteArray bytes = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        return QDesktopServices::openUrl(QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")));
    }
};

} // namespace

std::shared_ptr<Shell> desktopShell()
{
    return std::make_shared<DesktopShell>();
}

} // namespace formsift
