#pragma once

#include <QString>

namespace formsift {

// A LibreOffice profile that has been through one start, kept in the user's cache so that each
// converter's new private profile can begin as a copy of it: on an empty profile LibreOffice
// makes it and then starts itself a second time, which costs about half a second per converter.
// It is a cache: where it cannot be read or kept, converters start from empty profiles. One
// that LibreOffice cannot start on (a power loss leaves a file of it empty, and LibreOffice
// then converts nothing at all) is discarded, so that a damaged one never stays: at once when
// a file of it does not read (seedProfile), otherwise once a conversion has shown it
// (KeptProfile.h).

// Where the kept profile lives: "formsift/libreoffice-profile" in the user's cache folder; empty
// (none kept) when the system names no cache folder.
QString defaultProfileSeed();

// Fills the profile folder with a copy of the kept profile at seed, when the folder is there and
// empty and a kept profile is there (one that holds LibreOffice's "user/registrymodifications.xcu");
// whether it did. A kept profile with a file that cannot be read as what it is (one of its
// ".xml" and ".xcu" files that is not well-formed XML) is discarded first, and one whose files
// cannot be read is not copied: the profile then stays empty. Throws FormsiftError naming the
// temporary folder when the copy cannot be written there (no space, no right).
bool seedProfile(const QString &seed, const QString &profile);

// Keeps a copy of the profile of a converter that ended normally at seed, unless a kept profile
// is there already or the profile holds no "user/registrymodifications.xcu". The copy is made
// beside seed and renamed into place, so that no converter ever sees half of it.
void keepProfileSeed(const QString &seed, const QString &profile);

// Removes the kept profile at seed, first renamed aside in one step, so that no converter
// ever copies half of it.
void discardProfileSeed(const QString &seed);

} // namespace formsift
