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
// the run starts (the converter) never hold it.
//
// Where the lock files are: on Linux in "formsift-locks-UID" in the temporary folder, a
// folder this user made, that only this user may write, and that is no link; on Windows in
// the user's own temporary folder.
class FolderLock {
public:
    // Throws FormsiftError naming the folder with "另一个 Formsift 正在处理这个文件夹" when
    // another run holds it, with "文件夹不存在" when there is no folder at that path, and
    // naming the lock folder or file when the lock cannot be taken.
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

} // namespace formsift
