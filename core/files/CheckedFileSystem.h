#pragma once

#include "core/files/CheckedFileWrite.h"

#include <QString>

#include <cstddef>
#include <memory>

// The system's side of the checked write, copy and append, one implementation per system;
// the steps themselves, the same on every system, are in CheckedFileWrite.cpp.
namespace formsift::checked {

// A call on the new file failed with this system error code (errno; GetLastError on Windows).
struct SystemFailure {
    int error;
};

// The file copied from cannot be read, for this reason.
struct SourceFailure {
    QString reason;
};

// A fresh part file (see PartFileName.h) beside the target, noted as this process's own
// while it stands, removed unless it has been put in the target's place. Throws SystemFailure.
class PartFile {
public:
    explicit PartFile(const QString &target);
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    void write(const char *data, std::size_t size);
    // Flushes the file to the disk (as durability says), closes it and renames it over target.
    void placeAt(const QString &target, Durability durability);

private:
    struct System;
    std::unique_ptr<System> system_;
};

// A regular file opened for reading; anything else is refused. Throws SourceFailure.
class SourceFile {
public:
    explicit SourceFile(const QString &path);
    ~SourceFile();
    SourceFile(const SourceFile &) = delete;
    SourceFile &operator=(const SourceFile &) = delete;

    // Fills buffer; 0 at the end.
    std::size_t read(char *buffer, std::size_t size);

private:
    struct System;
    std::unique_ptr<System> system_;
};

// What stands at the path to append to is no regular file: a link (never followed), a
// folder or anything else.
struct NotRegularFile {
};

// The regular file at path opened to append to, as it stands (the link itself is never
// followed); closed with the object unless close() has closed it. Throws NotRegularFile, or
// SystemFailure when it cannot be opened.
class AppendFile {
public:
    explicit AppendFile(const QString &path);
    ~AppendFile();
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;

    // Writes all of data at the end. Throws SystemFailure.
    void write(const char *data, std::size_t size);
    // Cuts the file back to what it held when it was opened; whether that was done.
    bool cutBack();
    // Throws SystemFailure when the close fails.
    void close();

private:
    struct System;
    std::unique_ptr<System> system_;
};

// Throws FormsiftError naming target, with failure + ": " + the reason for the error.
[[noreturn]] void failWrite(const QString &target, const QString &failure, int error);

// What stands at a path, the link itself where there is one. A folder link is a link that
// the system keeps as a folder (on Windows a junction or a link to a folder; none on Linux,
// where every link is a Link).
enum class Entry { Missing, File, Link, Folder, FolderLink, Other };
Entry entryAt(const QString &path);

// Removes the file or the link (itself) at path. 0 when done, otherwise the system error code.
int removeFile(const QString &path);

// Moves the file or the link (itself) at from to to, in the same folder, replacing a file at
// to. 0 when done, otherwise the system error code.
int moveFile(const QString &from, const QString &to);

} // namespace formsift::checked
