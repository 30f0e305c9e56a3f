#include "cli/InterruptCleanup.h"

namespace formsift {

// On Windows a conversion leaves no process group or temporary folder of ours to end (Word
// is asked over COM and writes beside the .doc), and a part file cannot be removed while it
// is open, so Ctrl+C keeps its default action: the part files it leaves carry this
// process's id and go at the next run's sweep of the folder.
void cleanUpOnInterrupt()
{
}

void awaitInterruptHandling()
{
}

} // namespace formsift
