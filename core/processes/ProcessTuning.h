#pragma once

namespace formsift {

// Settles this process for reading many documents one after another. Call it first thing
// in main(). It changes no result, only what repeated work costs:
// - freed heap is kept for the next document instead of going back to the system after
//   each one (glibc's default trims it, and mapping it again costs a third of a run);
// - without TZ, glibc reads /etc/localtime again on every local-time conversion, and the
//   zip reader makes one per package entry; naming that file in TZ reads it once.
void tuneForManyDocuments();

} // namespace formsift
