#pragma once

#include "document/package/RelatedParts.h"
#include "document/wordml/Namespaces.h"

#include <pugixml.hpp>

#include <string>

namespace formsift {

enum class NoteKind { Footnote, Endnote };

// The marks of footnote and endnote references as Word numbers them: each kind counted on
// its own in document order, from its start value, in its number format, restarting at
// each section where the section asks for it. What a section does not say comes from the
// document settings, then from the defaults (footnotes 1, 2, 3; endnotes i, ii, iii).
// Restarting on each page needs the page layout, which a reader does not have: such notes
// are counted on without a break.
class NoteNumbering {
public:
    NoteNumbering(RelatedParts &parts, const NamespaceScope &scope);

    // The mark of the next reference of this kind, met inside the body element topLevel.
    std::string next(NoteKind kind, const pugi::xml_node &topLevel);

    // The body element that ends the current section, or an empty node when it is the last
    // one (or not found yet); the walk calls leaveSection once past it.
    const pugi::xml_node &sectionEnd() const { return sectionEnd_; }
    void leaveSection();

private:
    struct Properties {
        const char *format = nullptr;
        long start = 1;
        bool startGiven = false;
        bool restartsEachSection = false;
        bool restartGiven = false;
    };
    struct Counter {
        long next = 0;
        int section = -1; // the section it last counted in
    };

    static Properties read(const pugi::xml_node &notePr, const NamespaceScope &scope);
    Properties sectionProperties(NoteKind kind) const;
    void findSection(const pugi::xml_node &topLevel);

    RelatedParts &parts_;
    const NamespaceScope &scope_;
    bool settingsRead_ = false;
    Properties settings_[2];
    bool sectionFound_ = false;
    pugi::xml_node sectionEnd_;
    pugi::xml_node sectionProperties_; // the w:sectPr of the current section
    int section_ = 0;
    Counter counters_[2];
};

// A note number written in a w:numFmt format; formats other than decimal, upperRoman,
// lowerRoman, upperLetter, lowerLetter and chicago are written as decimal.
std::string formatNoteNumber(long number, const char *format);

} // namespace formsift
