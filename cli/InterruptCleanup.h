#pragma once

namespace formsift {

// An interrupt (SIGINT, SIGTERM or SIGHUP) cleans up after the command line before it ends
// the process: the part files this process has standing (copies, the result and the error
// list being written, earlier files moved aside) are removed and no new one is made, the
// converter's process groups are killed and the temporary folders of this process removed,
// so that nothing of ours keeps running or stays behind; a .doc being converted stays
// untouched. The signal is then raised again with its default action, so that a calling
// shell sees the process ended by it.
//
// Call it first thing in main(), before any thread starts: it blocks those signals in the
// calling thread (threads started later inherit that) and waits for them on a thread of
// its own. Programs started through a GroupLeaderProcess unblock them again.
void cleanUpOnInterrupt();

// Returns at once unless an interrupt is being handled; then it waits until that ends the
// process. Call it before main() returns, so that the exit status stays the signal's.
void awaitInterruptHandling();

} // namespace formsift
