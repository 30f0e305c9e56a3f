/*
 * Turns the main document part into table rows: its bytes are fetched from the package, parsed,
 * checked to be a Word document and walked, with the collector standing between the walker and the
 * rows. A missing part or a wrong root element throws before the walk starts.
 */
#include "document/body/PackageRows.h"

#include "document/DocumentError.h"
#include "document/MainPart.h"
#include "document/XmlPart.h"
#include "document/body/BodyWalker.h"
#include "document/package/RelatedParts.h"
#include "document/rows/RowCollector.h"
#include "document/wordml/Namespaces.h"

#include <cstring>

namespace formsift {

TableRows readPackageRows(const Package &package)
{
    const std::string partName = mainPartName(package);
    std::optional<PartBytes> bytes = package.readPart(partName);
    if (!bytes)
        throw DocumentError(package.fileName(), QStringLiteral("不是有效的 .docx 文档：缺少主文档部件 %1")
                                                    .arg(QString::fromStdString(partName)));
    return readDocumentPart(package.fileName(), partName, *bytes, &package);
}

TableRows readDocumentPart(const QString &fileName, const std::string &partName, PartBytes &bytes,
                           const Package *package)
{
    pugi::xml_document document;
    // The tree points into the buffer it was parsed from, so bytes must stay alive and unchanged
    // until the walk is over.
    parsePart(document, bytes, fileName, partName);

    const pugi::xml_node root = document.document_element();
    NamespaceScope scope;
    // The root usually declares its own prefix, so its declarations must be in force before its
    // name is resolved.
    scope.enter(root);
    const ElementName rootName = scope.resolve(root.name());
    if (rootName.ns != Namespace::Word || std::strcmp(rootName.local, "document") != 0)
        throw DocumentError(fileName, QStringLiteral("不是 Word 文档：主文档部件 %1 不是 Word 正文")
                                          .arg(QString::fromStdString(partName)));

    TableRows rows;
    RowCollector collector(rows, fileName);
    RelatedParts parts(package, partName);
    // The walker holds references to collector and parts, so both must outlive it.
    BodyWalker(fileName, collector, parts).walkDocument(root);
    return rows;
}

} // namespace formsift
