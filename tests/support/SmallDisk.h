#pragma once

#include "support/TempFolder.h"

#include <QString>

namespace formsift::test {

// A small file system of its own (tmpfs) mounted on a fresh folder for one test and
// unmounted with it: a disk that a test can fill. Mounting needs root; where it cannot be
// done, mounted() is false and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(int kibibytes = 256);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    const QString &path() const { return folder_.path(); }
    QString file(const QString &name) const { return folder_.file(name); }
    // Writes a filler file until not one byte more fits.
    void fill() const;
    // Mounts it again read-only; whether that was done.
    bool makeReadOnly() const;

private:
    TempFolder folder_;
    bool mounted_ = false;
};

} // namespace formsift::test
