#pragma once

#include "document/body/ComplexFields.h"
#include "document/body/TextVisibility.h"
#include "document/rows/RowCollector.h"
#include "document/styles/NoteNumbering.h"
#include "document/wordml/Namespaces.h"
#include "document/wordml/WordElements.h"

#include <QString>
#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace formsift {

class CheckboxGlyphs;
class RelatedParts;

// One pass over the body of a main document part, reporting its tables, rows, cells,
// paragraphs and text to a RowCollector as Word shows them with every tracked change
// accepted: wrappers such as content controls, custom XML, smart tags, hyperlinks,
// simple fields, insertions and moves-to count as if only their content stood there;
// deleted and moved-from content, hidden text, field codes and ruby annotations do not
// count; a field without a result that is a macro button shows its prompt; footnote and
// endnote references show their numbers; of each mc:AlternateContent one branch is read;
// a text box is read right after the paragraph that anchors it, as part of the same
// cell; cells merged across by the legacy w:hMerge read as one; an unfilled content
// control that still shows its prompt text reads as empty. Styles and settings are read
// from their parts the first time hidden text, a prompt or a note reference needs them;
// the styles are parsed only when they can hide text or a prompt asks for its style. Throws
// DocumentError for tables nested deeper than the read budget allows or elements nested
// beyond what any real document needs.
class BodyWalker {
public:
    static constexpr int maxElementDepth = 1536;

    BodyWalker(QString fileName, RowCollector &rows, RelatedParts &parts);
    ~BodyWalker();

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
    void visitRun(const pugi::xml_node &run, int depth);
    void visitText(const pugi::xml_node &text, bool dropsOuterSpace);
    void visitSymbol(const pugi::xml_node &symbol);
    void visitFieldChar(const pugi::xml_node &fieldChar);
    void visitNoteReference(const pugi::xml_node &reference, NoteKind kind);
    void visitMath(const pugi::xml_node &element, const char *localName, int depth);
    void appendMath(const char *text);

    bool textCounts() const { return rows_.recordingText() && !fields_.inCode() && !hidden_; }
    bool propertyPresent(const pugi::xml_node &element, const char *properties, const char *property) const;

    QString fileName_;
    RowCollector &rows_;
    NamespaceScope scope_;
    // Block content (paragraphs, tables, text boxes) met inside the open paragraph waits
    // here until that paragraph ends; null when no paragraph is open.
    std::vector<pugi::xml_node> *deferred_ = nullptr;
    ComplexFields fields_;                  // those of the current cell
    const CheckboxGlyphs *checkbox_ = nullptr; // the checkbox content control being read
    RelatedParts &parts_;
    TextVisibility visibility_;
    std::unique_ptr<NoteNumbering> notes_;
    pugi::xml_node topLevel_;               // the child of w:body being walked
    const char *paragraphStyle_ = nullptr;  // the style of the paragraph being read
    bool hidden_ = false;                   // inside a run of hidden text
    int absorbedCells_ = 0;                 // cells of this row already read as part of a merge
};

} // namespace formsift
