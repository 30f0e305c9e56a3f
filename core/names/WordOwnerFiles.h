#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace formsift {

// Beside each document Word has open it keeps a hidden "~$NAME" of about 162 bytes that
// names who has it open. It is no document, and Explorer does not show it, so a run leaves
// it out instead of failing on it.

// The documents of one kind a folder lists, Word's owner files set apart; both in listing
// order.
struct DocumentListing {
    QStringList documents;
    QStringList ownerFiles;
};

// Sets Word's owner files apart from listed paths: an entry whose name begins with "~$",
// that is no folder, and whose content isDocument does not take for a document of the kind.
DocumentListing setOwnerFilesApart(const QStringList &paths, const std::function<bool(const QString &)> &isDocument);

// Whether the file's content begins as a zip archive's does, as a .docx package's does.
// False for anything that cannot be read as a regular file.
bool isZipArchive(const QString &path);

// The folder's "*.docx" entries (see listFolder), with Word's owner files, "~$" names that
// are no zip archive, set apart. Throws FormsiftError when the folder cannot be read.
DocumentListing listDocxDocuments(const QString &folder);

} // namespace formsift
