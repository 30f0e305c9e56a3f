#pragma once

#include <QString>
#include <memory>

namespace formsift {

// A run's hold on its document folder for the run's whole length, so that a second run on
// the same folder (another window, the command line, another user's program on a shared
// folder excepted) is refused at once instead of racing this one for the folder's files.
// It is the system's lock on a file of this user's outside the folder, named after the
// folder's canonical path, so that every path to the folder (a link to it included) meets
// the same lock. The lock goes with the process however the process ends, and the programs
// the run starts (the converter) never hold it. The lock files stay, one per folder.

// Where this user's lock files are, found the same way by every run of the user whatever its
// environment, so that two runs always meet each other's lock: on Linux ".cache/formsift/locks"
// in the home folder that the user database names (not $HOME or the desktop's variables,
// which a cron job or a terminal may set otherwise); on Windows the user's own temporary
// folder. Throws FormsiftError when the user database names no home folder.
QString userLockFolder();

class FolderLock {
public:
    // Takes the lock in lockFolder. On Linux that folder is made when missing (0700, as
    // each missing folder above it), and refused when it is a link, not a folder, or another
    // user's, or when another user may write it (where a lock could be taken from under a run
    // or planted to refuse it).
    // Throws FormsiftError naming the folder with "另一个 Formsift 正在处理这个文件夹" when
    // another run holds it, with "文件夹不存在" when there is no folder at that path, and
    // naming the lock folder or file when the lock cannot be taken.
    explicit FolderLock(const QString &folder, const QString &lockFolder = userLockFolder());
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

} // namespace formsift
