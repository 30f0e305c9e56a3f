/*
 * Turns a document's kind into what LibreOffice reads, then puts that on disk: the OfficeInput
 * made by officeInputOf goes to placeOfficeInput, where a set page decides both the extension and
 * whether bytes are written or the file is copied.
 */
#include "platform/libreoffice/OfficeInput.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/WebArchivePage.h"
#include "platform/word/UnconvertibleDocument.h"

#include <QDir>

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
        // None and WordPackage would also land here without an error, so ruling them out is left
        // to the caller.
        return {};
    }
}

QString placeOfficeInput(const QString &file, const OfficeInput &input, const QString &folder, const QString &name)
{
    const QString failure = QStringLiteral("无法写入临时文件夹");
    const QString placed = QDir(folder).filePath(name + (input.page ? QStringLiteral(".htm") : QStringLiteral(".doc")));
    try {
        if (input.page)
            writeFileChecked(placed, *input.page, failure);
        else
            copyFileChecked(file, placed, failure, Durability::Unsynced);
    } catch (const UnreadableCopySource &) {
        throw UnconvertibleDocument(file, QStringLiteral("文件不存在或无法读取"));
    } catch (const FormsiftError &error) {
        // Only the reason is kept: whatever file the error named, it now names the temporary
        // folder, so the document is not blamed.
        throw FormsiftError(QDir::tempPath(), error.reason());
    }
    return placed;
}

} // namespace formsift
