/*
 * Keeps a folder's list of failed documents on disk; started_ decides whether the next name
 * replaces the file or extends it.
 */
#include "summary/ErrorList.h"

#include "core/CheckedFileWrite.h"
#include "core/FileNameText.h"
#include "core/FormsiftError.h"

#include <QFile>
#include <QFileInfo>

namespace formsift {

ErrorList::ErrorList(const QString &folder) : path_(folder + QStringLiteral("/error.txt"))
{
}

void ErrorList::clear()
{
    started_ = false;
    QFile file(path_);
    // exists() follows a link to its target, so a link whose target is gone is found only by
    // isSymLink().
    if ((file.exists() || QFileInfo(path_).isSymLink()) && !file.remove())
        throw FormsiftError(path_, QStringLiteral("无法删除旧的出错列表(%1)").arg(file.errorString()));
}

void ErrorList::append(const QString &documentPath)
{
    const QByteArray line = readableText(QFileInfo(documentPath).fileName()).toUtf8() + "\r\n";
    const QString failure = QStringLiteral("无法写入出错列表");
    if (started_) {
        appendFileChecked(path_, line, failure);
        return;
    }
    writeFileChecked(path_, line, failure);
    started_ = true;
}

} // namespace formsift
