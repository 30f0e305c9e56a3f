#include "summary/ErrorList.h"

#include "core/FormsiftError.h"

#include <QFile>
#include <QFileInfo>

namespace formsift {

ErrorList::ErrorList(const QString &folder) : path_(folder + QStringLiteral("/error.txt"))
{
}

void ErrorList::clear() const
{
    QFile file(path_);
    if (file.exists() && !file.remove())
        throw FormsiftError(path_, QStringLiteral("无法删除旧的出错列表(%1)").arg(file.errorString()));
}

void ErrorList::append(const QString &documentPath) const
{
    QFile file(path_);
    const QByteArray line = QFileInfo(documentPath).fileName().toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size() || !file.flush())
        throw FormsiftError(path_, QStringLiteral("无法写入出错列表(%1)").arg(file.errorString()));
}

} // namespace formsift
