#pragma once

#include "document/CheckboxGlyphs.h"
#include "document/Namespaces.h"
#include "document/RowCollector.h"
#include "document/WordElements.h"

#include <QString>
#include <pugixml.hpp>

#include <vector>

namespace formsift {

// One pass over the body of a main document part, reporting its tables, rows, cells,
// paragraphs and text to a RowCollector as Word shows them with every tracked change
// accepted: wrappers such as content controls, custom XML, smart tags, hyperlinks,
// simple fields, insertions and moves-to count as if only their content stood there;
// deleted and moved-from content, field codes and ruby annotations do not count; of
// each mc:AlternateContent one branch is read; a text box is read right after the
// paragraph that anchors it, as part of the same cell. Throws DocumentError for tables
// nested deeper than the read budget allows or elements nested beyond what any real
// document needs.
class BodyWalker {
public:
    static constexpr int maxElementDepth = 1536;

    BodyWalker(QString fileName, RowCollector &rows);

    // Walks the w:body of the document element.
    void walkDocument(const pugi::xml_node &document);

private:
    void visit(const pugi::xml_node &element, int depth);
    void visitChildren(const pugi::xml_node &element, int depth);
    void visitWord(const pugi::xml_node &element, WordElement meaning, int depth);
    void visitParagraph(const pugi::xml_node &paragraph, int depth);
    void visitDeferred(const pugi::xml_node &paragraph, const pugi::xml_node &element, int depth);
    void visitTable(const pugi::xml_node &table, int depth);
    void visitRow(const pugi::xml_node &row, int depth);
    void visitCell(const pugi::xml_node &cell, int depth);
    void visitContentControl(const pugi::xml_node &control, int depth);
    void visitAlternateContent(const pugi::xml_node &alternateContent, int depth);
    void visitText(const pugi::xml_node &text);
    void visitSymbol(const pugi::xml_node &symbol);
    void visitFieldChar(const pugi::xml_node &fieldChar);
    void appendFormFieldResult(const pugi::xml_node &fieldChar);

    bool textCounts() const { return rows_.recordingText() && fieldsInCode_ == 0; }
    bool propertyPresent(const pugi::xml_node &element, const char *properties, const char *property) const;

    QString fileName_;
    RowCollector &rows_;
    NamespaceScope scope_;
    // Block content (paragraphs, tables, text boxes) met inside the open paragraph waits
    // here until that paragraph ends; null when no paragraph is open.
    std::vector<pugi::xml_node> *deferred_ = nullptr;
    // The open complex fields of the current cell, each true once past its field code.
    std::vector<bool> fields_;
    int fieldsInCode_ = 0;
    const CheckboxGlyphs *checkbox_ = nullptr; // the checkbox content control being read
};

} // namespace formsift
