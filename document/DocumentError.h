#pragma once

#include "core/FormsiftError.h"

namespace formsift {

// A .docx file that cannot be read as a document: missing, not a package, damaged,
// encrypted, or built beyond what the reader accepts.
class DocumentError : public FormsiftError {
public:
    using FormsiftError::FormsiftError;
};

} // namespace formsift
