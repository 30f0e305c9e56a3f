#include "cli/InterruptCleanup.h"

// On Windows a conversion leaves no process group or temporary folder of ours to end (Word
// is asked over COM and writes beside the .doc), so Ctrl+C keeps its default action.
void endConversionsOnInterrupt()
{
}

void awaitInterruptHandling()
{
}
