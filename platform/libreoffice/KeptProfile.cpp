/*
 * Hands out a run's single retry and swaps the kept profile after one that converts.
 */
#include "platform/libreoffice/KeptProfile.h"

#include "platform/libreoffice/ProfileSeed.h"

namespace formsift {

bool KeptProfile::takeTry()
{
    const bool open = tryOpen_ && !seed_.isEmpty();
    tryOpen_ = false;
    return open;
}

void KeptProfile::replaceBy(const QString &profile)
{
    if (seed_.isEmpty())
        return;
    // Must come first: a profile is kept only where none is yet.
    discardProfileSeed(seed_);
    keepProfileSeed(seed_, profile);
}

} // namespace formsift
