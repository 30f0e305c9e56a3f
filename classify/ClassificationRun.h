// The classification: a folder's documents copied into "_cate/类别N/" by the layout of
// their tables (document/TableSignature.h). It may use document/ and core/. Its entry
// point is runClassification below.

#pragma once

#include "core/runs/RunObserver.h"
#include "document/ReadTableRows.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace formsift {

// One category of a classification run: documents whose tables have the same layout.
struct Category {
    QString folder;        // the document folder + "/_cate/类别k/"
    QStringList documents; // the paths of its documents in the document folder, in list order
};

using Categories = std::vector<Category>;

// What a classification run did.
struct Classification {
    Categories categories;  // in order
    QStringList ownerFiles; // Word's owner files of open forms ("~$NAME"), left out, in listing order
};

using DocumentReader = std::function<TableRows(const QString &path)>;

// Groups the folder's .docx documents (Word's owner files left out, see listDocxDocuments)
// by table signature, categories numbered from 1 in the order in which their layout first
// appears, and copies each group into its category folder, made with any missing parent
// when needed, replacing files of the same name. The documents in the folder are never
// changed. The observer sees the range 0 .. n+1, the values 2 .. n+1 while the documents
// are read, 0, the values 2 .. n+1 while they are copied, and the result becoming
// available at the end.
// Throws FormsiftError when the folder cannot be listed, a document cannot be read, a
// category folder cannot be made or a copy fails; what was made so far stays, and the
// result is not made available. A document whose reading runs out of memory is a document
// that cannot be read. A symbolic link at "_cate" or a category folder is never entered:
// it ends the run; a link at a copy's name is replaced by the copy. The documents are read
// on `jobs` threads (read must then be safe to call on several at once) and grouped in
// folder order on the calling thread; the copies are made one at a time.
Classification runClassification(const QString &folder, RunObserver &observer,
                                 const DocumentReader &read = readTableRows, int jobs = 1);

} // namespace formsift
