/*
 * Splits a folder's listing into documents and Word's owner files, going by name, by kind of entry
 * and at last by content. listDocxDocuments() feeds listFolder() through setOwnerFilesApart() with
 * isZipArchive() as the content test.
 */
#include "core/names/WordOwnerFiles.h"

#include "core/files/RegularFileRead.h"
#include "core/names/FolderListing.h"

#include <QFileInfo>

namespace formsift {

namespace {

const QString ownerFilePrefix = QStringLiteral("~$");

} // namespace

DocumentListing setOwnerFilesApart(const QStringList &paths, const std::function<bool(const QString &)> &isDocument)
{
    DocumentListing listing;
    for (const QString &path : paths) {
        const QFileInfo entry(path);
        // The content test comes last, so only files named "~$" are opened here. A real document
        // with such a name stays among the documents.
        const bool ownerFile = entry.fileName().startsWith(ownerFilePrefix) && !entry.isDir() && !isDocument(path);
        (ownerFile ? listing.ownerFiles : listing.documents) << path;
    }
    return listing;
}

bool isZipArchive(const QString &path)
{
    // A local file header, or the end record that an empty archive holds alone.
    const std::optional<QByteArray> head = readRegularFile(path, 4);
    return head && (*head == QByteArrayLiteral("PK\x03\x04") || *head == QByteArrayLiteral("PK\x05\x06"));
}

DocumentListing listDocxDocuments(const QString &folder)
{
    return setOwnerFilesApart(listFolder(folder, QStringLiteral("*.docx")), isZipArchive);
}

} // namespace formsift
