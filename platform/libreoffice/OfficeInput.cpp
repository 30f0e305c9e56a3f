/*
 * Chooses what LibreOffice reads for a document, then puts it on disk. The result of officeInputOf
 * goes to placeOfficeInput, where a page that is set is written out and otherwise the original
 * file is copied.
 */
#include "platform/libreoffice/OfficeInput.h"

#include "core/FormsiftError.h"
#include "platform/libreoffice/WebArchivePage.h"

#include <QDir>
#include <QFile>

namespace formsift {

namespace {

// The filter that imports a web page as Word does, whatever the file's name.
const QString webPageFilter = QStringLiteral("HTML (StarWriter)");

} // namespace

OfficeInput officeInputOf(const QString &file, WordFileKind kind)
{
    switch (kind) {
    case WordFileKind::WordWebPage:
        return {std::nullopt, webPageFilter};
    case WordFileKind::WordWebArchive:
        return {webArchivePage(file), webPageFilter};
    default:
        return {};
    }
}

QString placeOfficeInput(const QString &file, const OfficeInput &input, const QString &folder, const QString &name)
{
    // A plain web page also has no page set: it is copied as .doc and depends on importFilter to
    // be read as HTML.
    if (!input.page) {
        const QString copy = QDir(folder).filePath(name + QStringLiteral(".doc"));
        QFile source(file);
        // QFile::copy does not overwrite, so name must still be unused in folder.
        if (!source.copy(copy))
            throw FormsiftError(file, QStringLiteral("无法复制到临时文件夹(%1)").arg(source.errorString()));
        return copy;
    }
    const QString page = QDir(folder).filePath(name + QStringLiteral(".htm"));
    QFile target(page);
    // flush pushes out Qt's buffered bytes, so a full disk shows up here as an error.
    if (!target.open(QIODevice::WriteOnly) || target.write(*input.page) != input.page->size() || !target.flush())
        throw FormsiftError(file, QStringLiteral("无法把网页写入临时文件夹(%1)").arg(target.errorString()));
    return page;
}

} // namespace formsift
