/*
 * Tests a .docx by running the table reader over it, and collects paragraph texts by querying the
 * XML of the package's main part.
 */
#include "platform/word/DocxPackage.h"

#include "core/FormsiftError.h"
#include "document/MainPart.h"
#include "document/Package.h"
#include "document/ReadTableRows.h"
#include "document/XmlPart.h"

#include <pugixml.hpp>

namespace formsift {

namespace {

QString textOf(const pugi::xml_node &paragraph)
{
    // Matching by local name finds the elements whatever prefix the part binds to their namespace.
    // The search covers all descendants, so a paragraph nested in another adds its text to the
    // outer one and also gets its own entry.
    static const pugi::xpath_query texts(".//*[local-name()='t']");
    QString text;
    for (const pugi::xpath_node &node : paragraph.select_nodes(texts))
        text += QString::fromUtf8(node.node().child_value());
    return text;
}

} // namespace

bool readsAsDocx(const QString &path)
{
    try {
        // The rows are discarded; only whether reading them throws counts.
        readTableRows(path);
        return true;
    } catch (const FormsiftError &) {
        return false;
    }
}

QStringList paragraphTexts(const QString &path)
{
    const Package package = Package::openFile(path);
    const std::string name = mainPartName(package);
    std::optional<PartBytes> bytes = package.readPart(name);
    if (!bytes)
        throw FormsiftError(path, QStringLiteral("不是有效的 .docx 文档：没有主文档部分"));
    pugi::xml_document document;
    parsePart(document, *bytes, path, name);
    static const pugi::xpath_query paragraphs("//*[local-name()='p']");
    QStringList texts;
    for (const pugi::xpath_node &paragraph : document.select_nodes(paragraphs))
        texts << textOf(paragraph.node());
    return texts;
}

} // namespace formsift
