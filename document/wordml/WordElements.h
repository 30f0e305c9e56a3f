#pragma once

#include <cstdint>

namespace formsift {

// What a WordprocessingML element means to the table reader.
enum class WordElement : std::uint8_t {
    Transparent,    // read as if only its content stood there (w:ins, w:hyperlink, ...)
    Skipped,        // neither it nor its content counts (properties, deleted text, field code)
    Paragraph,
    Table,
    Row,
    Cell,
    Run,            // w:r
    Text,           // w:t
    Tab,            // w:tab, w:ptab
    LineBreak,      // w:br, w:cr
    NoBreakHyphen,
    Symbol,         // w:sym
    FieldChar,      // w:fldChar
    FieldCode,      // w:instrText
    FootnoteReference,
    EndnoteReference,
    ContentControl, // w:sdt
    TextBoxContent, // w:txbxContent
};

// The meaning of the element with this local name in the WordprocessingML namespace.
WordElement classifyWordElement(const char *localName);

} // namespace formsift
