#include "summary/rows/LayoutComparison.h"

#include <QStringView>

#include <algorithm>

namespace formsift {

namespace {

// The letter of a start tag given by its name: T, R and D for table, tr and td; 0 for a tag
// that is not part of a row's structure.
char tagLetter(const QChar *name, const QChar *nameEnd)
{
    const std::ptrdiff_t length = nameEnd - name;
    if (length == 2 && name[0] == QLatin1Char('t')) {
        if (name[1] == QLatin1Char('d'))
            return 'D';
        if (name[1] == QLatin1Char('r'))
            return 'R';
    }
    if (length == 5 && QStringView(name, length) == QLatin1String("table"))
        return 'T';
    return 0;
}

// Hands the letter of each structural tag of the row's markup to take, in order, until
// take returns false (the start tags' letters, an end tag's in lower case); returns
// whether take never did. The markup escapes every "<" of its text, so each "<" starts a
// tag, whose name ends at white space, "/" or ">".
template <typename Take>
bool forEachStructureLetter(const TableRow &row, Take take)
{
    const QChar *at = row.markup.constData();
    const QChar *const end = at + row.markup.size();
    while ((at = std::find(at, end, QLatin1Char('<'))) != end) {
        const bool endTag = at + 1 != end && at[1] == QLatin1Char('/');
        const QChar *const name = at + (endTag ? 2 : 1);
        const QChar *const nameEnd = std::find_if(name, end, [](QChar c) {
            return c == QLatin1Char('>') || c == QLatin1Char('/') || c.isSpace();
        });
        if (const char letter = tagLetter(name, nameEnd); letter != 0 && !take(endTag ? char(letter - 'A' + 'a') : letter))
            return false;
        at = nameEnd;
    }
    return true;
}

// Whether the row's structure is the given one, ending at the first tag that differs.
bool rowHasStructure(const TableRow &row, const std::string &structure)
{
    std::size_t matched = 0;
    const bool same = forEachStructureLetter(row, [&](char letter) {
        return matched < structure.size() && structure[matched++] == letter;
    });
    return same && matched == structure.size();
}

} // namespace

std::string rowStructure(const TableRow &row)
{
    std::string structure;
    forEachStructureLetter(row, [&](char letter) {
        structure += letter;
        return true;
    });
    return structure;
}

TemplateLayout::TemplateLayout(const TableRows &model, const TemplateMap &map)
{
    if (map.empty())
        return;
    const int last = map.rbegin()->first;
    for (int r = 0; r <= last && r < int(model.size()); ++r)
        rows_.push_back(rowStructure(model[size_t(r)]));
}

std::optional<int> TemplateLayout::firstDifferingRow(const TableRows &document) const
{
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (r >= document.size() || !rowHasStructure(document[r], rows_[r]))
            return int(r);
    }
    return std::nullopt;
}

} // namespace formsift
