#pragma once

#include <QString>

namespace formsift {

// What removeOwnFolder did.
struct FolderRemoval {
    enum class Outcome {
        Removed, // the folder and everything in it are gone
        Left,    // nothing of ours stands there: nothing at all, a link, no folder, or another user's folder
        Failed   // a folder of ours that could not be removed wholly
    };
    Outcome outcome = Outcome::Left;
    int error = 0; // for Failed, the system's error code (errno) for systemReason
};

// Removes the folder at path with everything in it when it is a real folder (not a link)
// owned by the user this process runs as; anything else stands as it is. No link is ever
// followed, at any depth: a link inside is removed itself, and the walk goes from folder to
// folder by the folders it has open, never by their paths again, so that a folder replaced
// by a link while the walk goes is not followed either. Only the folders above path are
// found by their names.
FolderRemoval removeOwnFolder(const QString &path);

} // namespace formsift
