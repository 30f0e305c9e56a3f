#pragma once

#include <QString>

namespace formsift {

// A document that a step before the run's own (the .doc step) could not make ready, and why,
// in words the user can act on: the run lists it among its failed documents.
struct FailedDocument {
    QString file;
    QString reason;
};

} // namespace formsift
