#pragma once

#include "core/FormsiftError.h"

namespace formsift {

// A document that the word processor cannot convert for a cause in the document itself: it
// cannot be opened (damaged, protected by a password, no Word document, unreadable), the
// conversion hung or crashed on it, or what came out is not the document. The .doc step
// counts it as one failed document and goes on with the others; any other failure of the
// word processor (it cannot be started, the disk is full) ends the step.
class UnconvertibleDocument : public FormsiftError {
public:
    using FormsiftError::FormsiftError;
};

} // namespace formsift
