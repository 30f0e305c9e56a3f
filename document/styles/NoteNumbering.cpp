/*
 * Gives each footnote or endnote reference its mark. The document settings are read at the first
 * note, and the section's own properties are looked up by scanning forward from the body element
 * that holds the note. Both are merged with the defaults, and a counter per kind then supplies the
 * number to format. Notes must be asked for in document order, with leaveSection called between
 * sections, or the counters and the cached section go wrong.
 */
#include "document/styles/NoteNumbering.h"

#include "document/wordml/WordAttributes.h"

#include <cstring>

namespace formsift {

namespace {

std::string roman(long number, bool upper)
{
    static const struct {
        long value;
        const char *upper;
        const char *lower;
    } numerals[] = {{1000, "M", "m"}, {900, "CM", "cm"}, {500, "D", "d"}, {400, "CD", "cd"}, {100, "C", "c"},
                    {90, "XC", "xc"}, {50, "L", "l"},    {40, "XL", "xl"}, {10, "X", "x"},   {9, "IX", "ix"},
                    {5, "V", "v"},    {4, "IV", "iv"},   {1, "I", "i"}};
    // The values run downwards and include the subtractive pairs, so taking the largest that fits
    // is enough: 1994 gives M, CM, XC, IV.
    std::string text;
    for (const auto &numeral : numerals) {
        for (; number >= numeral.value; number -= numeral.value)
            text += upper ? numeral.upper : numeral.lower;
    }
    return text;
}

// A, B, ... Z, then AA, BB, ... ZZ, then AAA and so on.
std::string letters(long number, bool upper)
{
    // For 28, 27 % 26 = 1 picks B and 27 / 26 + 1 = 2 repeats it, giving BB.
    const char letter = char((upper ? 'A' : 'a') + (number - 1) % 26);
    return std::string(std::size_t((number - 1) / 26 + 1), letter);
}

// *, †, ‡, §, then each doubled, then tripled and so on.
std::string chicago(long number)
{
    static const char *const symbols[] = {"*", "\xE2\x80\xA0", "\xE2\x80\xA1", "\xC2\xA7"};
    std::string text;
    // For 6, 5 % 4 = 1 picks the dagger and 5 / 4 = 1 makes the loop run twice.
    for (long i = 0; i <= (number - 1) / 4; ++i)
        text += symbols[(number - 1) % 4];
    return text;
}

} // namespace

std::string formatNoteNumber(long number, const char *format)
{
    // Symbol and letter marks repeat once per round; a mark that could never be shown
    // whole falls back to digits.
    const bool small = number >= 1 && number <= 4000;
    // Zero has to be kept out as well, since a start value of 0 is accepted and the letter and
    // symbol arithmetic works on number - 1.
    if (format && small) {
        if (std::strcmp(format, "upperRoman") == 0)
            return roman(number, true);
        if (std::strcmp(format, "lowerRoman") == 0)
            return roman(number, false);
        if (std::strcmp(format, "upperLetter") == 0)
            return letters(number, true);
        if (std::strcmp(format, "lowerLetter") == 0)
            return letters(number, false);
        if (std::strcmp(format, "chicago") == 0)
            return chicago(number);
    }
    return std::to_string(number);
}

// Both arguments are kept by reference and must outlive this object.
NoteNumbering::NoteNumbering(RelatedParts &parts, const NamespaceScope &scope) : parts_(parts), scope_(scope)
{
}

NoteNumbering::Properties NoteNumbering::read(const pugi::xml_node &notePr, const NamespaceScope &scope)
{
    Properties properties;
    if (!notePr)
        return properties;
    // The format is held as a pointer, so the text behind it must stay alive as long as the
    // properties are used.
    properties.format = attributeValue(childElement(notePr, Namespace::Word, "numFmt", scope), "val");
    if (const auto start = numberValue(attributeValue(childElement(notePr, Namespace::Word, "numStart", scope), "val"));
        start && *start >= 0) {
        properties.start = *start;
        properties.startGiven = true;
    }
    if (const char *restart = attributeValue(childElement(notePr, Namespace::Word, "numRestart", scope), "val")) {
        // Any other value means counting on. That it was given is noted separately, so a section
        // can switch off a restart that the settings ask for.
        properties.restartsEachSection = std::strcmp(restart, "eachSect") == 0;
        properties.restartGiven = true;
    }
    return properties;
}

NoteNumbering::Properties NoteNumbering::sectionProperties(NoteKind kind) const
{
    const int k = int(kind);
    const Properties section =
        read(childElement(sectionProperties_, Namespace::Word, kind == NoteKind::Footnote ? "footnotePr" : "endnotePr", scope_),
             scope_);
    Properties properties = settings_[k];
    // The section overrides item by item: with a start of 5 in the settings and just upperRoman in
    // the section, the first mark is V.
    if (section.format)
        properties.format = section.format;
    if (section.startGiven)
        properties.start = section.start;
    if (section.restartGiven)
        properties.restartsEachSection = section.restartsEachSection;
    if (!properties.format)
        properties.format = kind == NoteKind::Footnote ? "decimal" : "lowerRoman";
    return properties;
}

void NoteNumbering::findSection(const pugi::xml_node &topLevel)
{
    // Set before the scan, so that a search without a result is not repeated for each note.
    sectionFound_ = true;
    // A section's properties stand at its end, hence the forward scan. It includes topLevel
    // itself, which may be the paragraph that closes the section.
    for (pugi::xml_node element = topLevel; element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element)
            continue;
        const ElementName name = scope_.resolve(element.name());
        if (name.ns != Namespace::Word)
            continue;
        if (std::strcmp(name.local, "sectPr") == 0) {
            // Properties directly among the body elements leave sectionEnd_ empty, as no paragraph
            // closes this section.
            sectionProperties_ = element;
            return;
        }
        if (std::strcmp(name.local, "p") != 0)
            continue;
        if (const pugi::xml_node properties =
                childElement(childElement(element, Namespace::Word, "pPr", scope_), Namespace::Word, "sectPr", scope_)) {
            sectionEnd_ = element;
            sectionProperties_ = properties;
            return;
        }
    }
}

void NoteNumbering::leaveSection()
{
    sectionFound_ = false;
    sectionEnd_ = pugi::xml_node();
    sectionProperties_ = pugi::xml_node();
    ++section_;
}

std::string NoteNumbering::next(NoteKind kind, const pugi::xml_node &topLevel)
{
    if (!settingsRead_) {
        settingsRead_ = true;
        const pugi::xml_node settings = parts_.root("settings");
        // Prefixes are resolved by the settings part's own declarations, which need not match
        // those of the body.
        NamespaceScope settingsScope;
        settingsScope.enter(settings);
        // The indexes follow the order of NoteKind, which sectionProperties and the counters use
        // as well.
        settings_[0] = read(childElement(settings, Namespace::Word, "footnotePr", settingsScope), settingsScope);
        settings_[1] = read(childElement(settings, Namespace::Word, "endnotePr", settingsScope), settingsScope);
    }
    if (!sectionFound_)
        findSection(topLevel);
    const Properties properties = sectionProperties(kind);
    Counter &counter = counters_[int(kind)];
    // A counter that has not been used yet takes the start value; later it does so only in a new
    // section that restarts. After three footnotes from 1, the next section begins with 1 if it
    // restarts and with 4 if not, even if it gives another start.
    if (counter.section < 0 || (counter.section != section_ && properties.restartsEachSection))
        counter.next = properties.start;
    counter.section = section_;
    return formatNoteNumber(counter.next++, properties.format);
}

} // namespace formsift
