#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace formsift {

class NamespaceScope;
class RowCollector;

// The complex fields (w:fldChar begin, separate, end) open in the cell being read, nested
// ones included. A field shows its result, what stands between its separate and its end;
// while any field is still in its code, nothing shows. Its code (w:instrText) is kept only
// to tell what the field shows when it has no result.
class ComplexFields {
public:
    bool inCode() const { return inCode_ > 0; }

    void begin();
    // Past the code of the innermost field, into its result.
    void separate();
    // Ends the innermost field. Its code when it had no result, for the walk to show what
    // such a field shows; nullopt when it had one, or when no field is open.
    std::optional<std::string> end();
    // Adds the text of a w:instrText to the code of the innermost field, while it is in its code.
    void appendCode(const pugi::xml_node &fieldCode);

private:
    struct Field {
        bool pastCode = false; // past its field code
        std::string code;      // the field code read so far
    };

    std::vector<Field> fields_;
    int inCode_ = 0;
};

// Appends to rows what a legacy form field shows of itself, from the form data of its
// begin character: the box of a checkbox, the chosen entry of a drop-down. Such fields
// keep their state there and have no result text of their own; other fields append nothing.
void appendFormFieldResult(const pugi::xml_node &fieldChar, const NamespaceScope &scope, RowCollector &rows);

} // namespace formsift
