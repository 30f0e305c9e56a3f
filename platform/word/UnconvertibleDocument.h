#pragma once

#include "core/FormsiftError.h"

namespace formsift {

// A document that the word processor cannot convert for a cause in the document itself: it
// cannot be opened (damaged, protected by a password, no Word document, unreadable), the
// conversion hung or crashed on it, or what came out is not the document. A converter tells
// its reason as the failure of the file (WrittenDocx), which the .doc step counts as one
// failed document, going on with the others; any other failure of the word processor (it
// cannot be started, the disk is full) is a FormsiftError and ends the step.
class UnconvertibleDocument : public FormsiftError {
public:
    using FormsiftError::FormsiftError;
};

} // namespace formsift
