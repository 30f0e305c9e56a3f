/*
 * Works out which cells of a row are read as one and how many grid columns they take together.
 * From a cell that restarts a merge, the scan goes forward over its siblings and stops at the
 * first element that does not continue it.
 */
#include "document/body/MergedCells.h"

#include "document/wordml/Namespaces.h"
#include "document/wordml/WordAttributes.h"

#include <algorithm>
#include <cstring>

namespace formsift {

namespace {

int gridSpan(const pugi::xml_node &cellProperties, const NamespaceScope &scope)
{
    const auto span = numberValue(attributeValue(childElement(cellProperties, Namespace::Word, "gridSpan", scope), "val"));
    // A span outside 2 to 1000 counts as 1 and is not cut down: 1001 gives 1, not 1000.
    return span && *span > 1 && *span <= 1000 ? int(*span) : 1;
}

} // namespace

bool continuesMerge(const pugi::xml_node &cellProperties, const NamespaceScope &scope)
{
    const pugi::xml_node merge = childElement(cellProperties, Namespace::Word, "hMerge", scope);
    const char *value = attributeValue(merge, "val");
    // A null value does not prove a merge by itself, as a cell without w:hMerge has none either,
    // so the element is tested too.
    return merge && (!value || std::strcmp(value, "continue") == 0);
}

CellCover cellCover(const pugi::xml_node &cell, const pugi::xml_node &properties, const NamespaceScope &scope)
{
    CellCover cover;
    cover.span = gridSpan(properties, scope);
    const char *merge = attributeValue(childElement(properties, Namespace::Word, "hMerge", scope), "val");
    const bool startsMerge = merge && std::strcmp(merge, "restart") == 0;
    // For a cell that starts no merge the loop begins at a null node and joins nothing.
    for (pugi::xml_node next = startsMerge ? cell.next_sibling() : pugi::xml_node(); next; next = next.next_sibling()) {
        if (next.type() != pugi::node_element)
            continue;
        const ElementName name = scope.resolve(next.name());
        if (name.ns != Namespace::Word || std::strcmp(name.local, "tc") != 0)
            break;
        const pugi::xml_node nextProperties = childElement(next, Namespace::Word, "tcPr", scope);
        if (!continuesMerge(nextProperties, scope))
            break;
        cover.joined.push_back(next);
        // Spans of 2, 3 and 1 add up to 6, while 600 and 600 stop at 1000.
        cover.span = std::min(cover.span + gridSpan(nextProperties, scope), 1000);
    }
    return cover;
}

} // namespace formsift
