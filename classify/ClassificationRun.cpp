/*
 * Sorts a folder's documents into groups with equal table signatures and copies each group into a
 * folder of its own. runClassification lists the documents, groupByLayout reads them all and
 * builds the categories, and only then does copyIntoCategories make folders and copy. A document
 * that cannot be read therefore ends the run before any category folder is made. Progress is
 * reported from the calling thread in both passes.
 */
#include "classify/ClassificationRun.h"

#include "classify/CopyIntoFolder.h"
#include "core/FormsiftError.h"
#include "core/names/SamePath.h"
#include "core/names/WordOwnerFiles.h"
#include "core/runs/ReadAhead.h"
#include "document/ReadTableRows.h"
#include "document/TableSignature.h"

#include <QFileInfo>
#include <QHash>
#include <new>

namespace formsift {

namespace {

QString categoryFolder(const QString &folder, int number)
{
    return fileInFolder(folder, QStringLiteral("_cate/类别%1/").arg(number));
}

// A document that runs the memory out ends the run as any unreadable document does.
TableRows readWithin(const QString &document, const DocumentReader &read)
{
    try {
        return read(document);
    } catch (const std::bad_alloc &) {
        throw FormsiftError(document, QStringLiteral("内存不足，无法读取此文档"));
    }
}

// The documents grouped by signature, categories in order of first appearance. The
// signatures are worked out on `jobs` threads and taken in document order.
Categories groupByLayout(const QString &folder, const QStringList &documents, RunObserver &observer,
                         const DocumentReader &read, int jobs)
{
    Categories categories;
    QHash<QString, std::size_t> bySignature;
    // The lambda may run on other threads and holds documents and read by reference; both outlive
    // signatures, which is local to this function.
    ReadAhead<QString> signatures(int(documents.size()), jobs,
                                  [&](int c) { return tableSignature(readWithin(documents[c], read)); });
    for (int c = 0; c < documents.size(); ++c) {
        observer.progressValue(c + 2);
        const QString signature = signatures.take(c);
        auto found = bySignature.constFind(signature);
        if (found == bySignature.constEnd()) {
            // The index is taken before the push, so it is that of the category about to be added:
            // the first layout gets index 0 and the folder 类别1.
            found = bySignature.insert(signature, categories.size());
            categories.push_back({categoryFolder(folder, int(categories.size()) + 1), {}});
        }
        categories[*found].documents << documents[c];
    }
    return categories;
}

void copyIntoCategories(const QString &folder, const Categories &categories, RunObserver &observer)
{
    int counter = 1;
    for (const Category &category : categories) {
        makeFolderInside(folder, category.folder);
        for (const QString &document : category.documents) {
            // category.folder ends in a slash, so the bare file name can be appended directly.
            copyFileReplacing(document, category.folder + QFileInfo(document).fileName());
            // counter runs on across categories: two documents in the first and one in the second
            // give 2, 3 and 4.
            observer.progressValue(counter + 1);
            ++counter;
        }
    }
}

} // namespace

Classification runClassification(const QString &folder, RunObserver &observer, const DocumentReader &read, int jobs)
{
    const DocumentListing listing = listDocxDocuments(folder);
    const QStringList &documents = listing.documents;
    observer.progressRange(documents.size() + 1);
    observer.progressValue(0);
    Classification outcome{groupByLayout(folder, documents, observer, read, jobs), listing.ownerFiles};
    observer.progressValue(0);
    copyIntoCategories(folder, outcome.categories, observer);
    observer.resultAvailable();
    return outcome;
}

} // namespace formsift
