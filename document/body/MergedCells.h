#pragma once

#include <pugixml.hpp>

#include <vector>

namespace formsift {

class NamespaceScope;

// What a cell covers of its row: its own w:gridSpan, and the cells right after it that
// continue the legacy w:hMerge it starts, which are read as part of it, their spans added.
struct CellCover {
    int span = 1; // grid columns, at most 1000
    std::vector<pugi::xml_node> joined;
};

// The cover of cell, whose properties (w:tcPr) are given.
CellCover cellCover(const pugi::xml_node &cell, const pugi::xml_node &properties, const NamespaceScope &scope);

// Whether w:hMerge joins the cell with these properties to the cell before it.
bool continuesMerge(const pugi::xml_node &cellProperties, const NamespaceScope &scope);

} // namespace formsift
