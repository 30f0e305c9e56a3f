/*
 * Tells what a WordprocessingML element means to the reader from its local name alone. The first
 * letter selects a short table, which is searched in order for the whole name. A name found
 * nowhere is Transparent, so unknown wrappers do not hide what they contain, and an element has to
 * be listed to be skipped.
 */
#include "document/wordml/WordElements.h"

#include <cstring>

namespace formsift {

namespace {

// One name and its meaning. Order within a table affects only speed, since whole names are
// compared and none is listed twice.
struct Entry {
    const char *name;
    WordElement meaning;
};

// Grouped by first letter so that a lookup compares only a handful of names. Elements
// that never hold content are listed as skipped only to spare the walk a visit.
const Entry entriesA[] = {{"annotationRef", WordElement::Skipped}};
const Entry entriesB[] = {{"br", WordElement::LineBreak},
                          {"bookmarkStart", WordElement::Skipped},
                          {"bookmarkEnd", WordElement::Skipped}};
const Entry entriesC[] = {{"cr", WordElement::LineBreak},
                          {"commentRangeStart", WordElement::Skipped},
                          {"commentRangeEnd", WordElement::Skipped},
                          {"customXmlPr", WordElement::Skipped}};
// Deleted text is skipped, while ins has no entry and falls through to Transparent; moveFrom and
// moveTo are split the same way. Tracked changes are thus classified as if accepted.
const Entry entriesD[] = {{"del", WordElement::Skipped},
                          {"delText", WordElement::Skipped},
                          {"delInstrText", WordElement::Skipped}};
const Entry entriesE[] = {{"endnoteReference", WordElement::EndnoteReference}};
const Entry entriesF[] = {{"fldChar", WordElement::FieldChar},
                          {"fldData", WordElement::Skipped},
                          {"footnoteReference", WordElement::FootnoteReference}};
const Entry entriesI[] = {{"instrText", WordElement::FieldCode}};
const Entry entriesL[] = {{"lastRenderedPageBreak", WordElement::Skipped}};
const Entry entriesM[] = {{"moveFrom", WordElement::Skipped}};
const Entry entriesN[] = {{"noBreakHyphen", WordElement::NoBreakHyphen}};
const Entry entriesP[] = {{"p", WordElement::Paragraph},
                          {"pPr", WordElement::Skipped},
                          {"proofErr", WordElement::Skipped},
                          {"ptab", WordElement::Tab},
                          {"permStart", WordElement::Skipped},
                          {"permEnd", WordElement::Skipped}};
// Skipping rt drops the phonetic guide of ruby text; rubyBase is not listed, so the base text
// stays reachable.
const Entry entriesR[] = {{"r", WordElement::Run},
                          {"rPr", WordElement::Skipped},
                          {"rt", WordElement::Skipped},
                          {"rubyPr", WordElement::Skipped}};
// The sdtContent entry gives the same answer as no entry would, whereas the property elements
// beside it depend on theirs.
const Entry entriesS[] = {{"sdt", WordElement::ContentControl},
                          {"sdtContent", WordElement::Transparent},
                          {"sym", WordElement::Symbol},
                          {"sdtPr", WordElement::Skipped},
                          {"sdtEndPr", WordElement::Skipped},
                          {"sectPr", WordElement::Skipped},
                          {"softHyphen", WordElement::Skipped},
                          {"smartTagPr", WordElement::Skipped}};
const Entry entriesT[] = {{"t", WordElement::Text},
                          {"tc", WordElement::Cell},
                          {"tr", WordElement::Row},
                          {"tbl", WordElement::Table},
                          {"tab", WordElement::Tab},
                          {"tcPr", WordElement::Skipped},
                          {"trPr", WordElement::Skipped},
                          {"tblPr", WordElement::Skipped},
                          {"tblGrid", WordElement::Skipped},
                          {"tblPrEx", WordElement::Skipped},
                          {"txbxContent", WordElement::TextBoxContent}};

// The table's length is taken from its type, so a row can be added without changing a count.
template <std::size_t n>
WordElement find(const Entry (&entries)[n], const char *localName)
{
    for (const Entry &entry : entries) {
        if (std::strcmp(entry.name, localName) == 0)
            return entry.meaning;
    }
    return WordElement::Transparent;
}

} // namespace

// Expects the name without its prefix: "w:p" would start with w and come back Transparent. The
// namespace must be settled by the caller, since an r from the math vocabulary would be taken for
// a run here.
WordElement classifyWordElement(const char *localName)
{
    // "tcPr" goes to the t table and matches its sixth row, Skipped; "hyperlink" has no case and
    // is Transparent. A table for a new letter takes effect only once it has a case here.
    switch (localName[0]) {
    case 'a': return find(entriesA, localName);
    case 'b': return find(entriesB, localName);
    case 'c': return find(entriesC, localName);
    case 'd': return find(entriesD, localName);
    case 'e': return find(entriesE, localName);
    case 'f': return find(entriesF, localName);
    case 'i': return find(entriesI, localName);
    case 'l': return find(entriesL, localName);
    case 'm': return find(entriesM, localName);
    case 'n': return find(entriesN, localName);
    case 'p': return find(entriesP, localName);
    case 'r': return find(entriesR, localName);
    case 's': return find(entriesS, localName);
    case 't': return find(entriesT, localName);
    // Also catches an empty name, whose first character is the terminator, and names that begin
    // with a capital letter.
    default: return WordElement::Transparent;
    }
}

} // namespace formsift
