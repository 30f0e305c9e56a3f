#pragma once

#include "document/package/RelatedParts.h"
#include "document/rows/RowCollector.h"
#include "document/styles/NoteNumbering.h"
#include "document/styles/StyleSheet.h"
#include "document/text/CheckboxGlyphs.h"
#include "document/wordml/Namespaces.h"
#include "document/wordml/WordElements.h"

#include <QString>
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace formsift {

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
    void visitFieldCode(const pugi::xml_node &fieldCode);
    void visitNoteReference(const pugi::xml_node &reference, NoteKind kind);
    void visitMath(const pugi::xml_node &element, const char *localName, int depth);
    void appendFormFieldResult(const pugi::xml_node &fieldChar);
    void appendMath(const char *text);

    bool textCounts() const { return rows_.recordingText() && fieldsInCode_ == 0 && !hidden_; }
    bool propertyPresent(const pugi::xml_node &element, const char *properties, const char *property) const;
    // Whether text with these run properties (of a run or a paragraph mark) is hidden, by
    // them or by the styles: the ones they and the paragraph name, or else the default
    // paragraph style and the document defaults.
    bool hiddenBy(const pugi::xml_node &runProperties);
    // Whether any style could hide text: not when the styles part never mentions w:vanish,
    // so that most documents never parse their styles.
    bool stylesMayHide();
    bool showsPromptOnly(const pugi::xml_node &control, const pugi::xml_node &properties);
    bool promptOnly(const pugi::xml_node &content);
    const StyleSheet &styles();

    struct Field {
        bool pastCode = false; // past its field code
        std::string code;      // the field code read so far
    };

    QString fileName_;
    RowCollector &rows_;
    NamespaceScope scope_;
    // Block content (paragraphs, tables, text boxes) met inside the open paragraph waits
    // here until that paragraph ends; null when no paragraph is open.
    std::vector<pugi::xml_node> *deferred_ = nullptr;
    // The open complex fields of the current cell.
    std::vector<Field> fields_;
    int fieldsInCode_ = 0;
    const CheckboxGlyphs *checkbox_ = nullptr; // the checkbox content control being read
    RelatedParts &parts_;
    std::unique_ptr<StyleSheet> styles_;
    std::optional<bool> stylesMayHide_;
    std::unique_ptr<NoteNumbering> notes_;
    pugi::xml_node topLevel_;               // the child of w:body being walked
    const char *paragraphStyle_ = nullptr;  // the style of the paragraph being read
    bool hidden_ = false;                   // inside a run of hidden text
    int absorbedCells_ = 0;                 // cells of this row already read as part of a merge
};

} // namespace formsift
