#pragma once

#include "core/files/FileStatus.h"

#include <QString>
#include <optional>

namespace formsift {

// Whether two absolute paths, as the run was given them, are taken for the same file: where
// both lead to a file, when it is one file (fileIdentity: another spelling, a link, a hard
// link); else as the file system compares names, on Linux only when they are the same bytes,
// on Windows without regard to letter case and through the canonical path where one stands.
bool samePath(const QString &a, const QString &b);

// samePath(path, other) for many others, what path leads to read once.
class SamePathAs {
public:
    explicit SamePathAs(QString path);
    bool operator()(const QString &other) const;

private:
    QString path_;
    std::optional<FileIdentity> identity_;
};

// The path of the entry name in folder, joined with one "/" also where folder ends with one
// (a drive root such as "E:/", or "/").
QString fileInFolder(const QString &folder, const QString &name);

} // namespace formsift
