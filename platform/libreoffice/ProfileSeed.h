#pragma once

#include <QString>

namespace formsift {

// A LibreOffice profile that has been through one start, kept in the user's cache so that each
// converter's new private profile can begin as a copy of it: on an empty profile LibreOffice
// makes it and then starts itself a second time, which costs about half a second per converter.
// It is a cache: where it cannot be read or kept, converters start from empty profiles.

// Where the kept profile lives: "formsift/libreoffice-profile" in the user's cache folder; empty
// (none kept) when the system names no cache folder.
QString defaultProfileSeed();

// Fills the profile folder with a copy of the kept profile at seed, when the folder is there and
// empty and a kept profile is there (one that holds LibreOffice's "user/registrymodifications.xcu").
void seedProfile(const QString &seed, const QString &profile);

// Keeps a copy of the profile of a converter that ended normally at seed, unless a kept profile
// is there already or the profile holds no "user/registrymodifications.xcu". The copy is made
// beside seed and renamed into place, so that no converter ever sees half of it.
void keepProfileSeed(const QString &seed, const QString &profile);

} // namespace formsift
