/*
 * Puts the names of failed documents on disk in two ways: append adds them one by one, guided by
 * started_, while write replaces the whole list and leaves started_ alone.
 */
#include "summary/files/ErrorList.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"
#include "core/names/FileNameText.h"
#include "core/names/SamePath.h"

#include <QFile>
#include <QFileInfo>

namespace formsift {

namespace {

const QString writeFailure = QStringLiteral("无法写入出错列表");

QByteArray lineFor(const QString &documentPath)
{
    return readableText(QFileInfo(documentPath).fileName()).toUtf8() + "\r\n";
}

} // namespace

QString errorListPath(const QString &folder)
{
    return fileInFolder(folder, QStringLiteral("error.txt"));
}

ErrorList::ErrorList(const QString &folder) : path_(errorListPath(folder))
{
}

void ErrorList::clear()
{
    // Reset before the removal, so that the next append makes a new file instead of extending one
    // that is gone.
    started_ = false;
    QFile file(path_);
    if ((file.exists() || QFileInfo(path_).isSymLink()) && !file.remove())
        throw FormsiftError(path_, QStringLiteral("无法删除旧的出错列表(%1)").arg(file.errorString()));
}

void ErrorList::append(const QString &documentPath)
{
    const QByteArray line = lineFor(documentPath);
    if (started_) {
        appendFileChecked(path_, line, writeFailure);
        return;
    }
    writeFileChecked(path_, line, writeFailure);
    // Reached only when the write did not throw; after a failed first line the next append starts
    // the file anew.
    started_ = true;
}

void ErrorList::write(const QStringList &documentPaths) const
{
    QByteArray text;
    for (const QString &document : documentPaths)
        text += lineFor(document);
    // The lines are joined first and go out in one call, which is made for an empty list too, with
    // no bytes.
    writeFileChecked(path_, text, writeFailure);
}

} // namespace formsift
