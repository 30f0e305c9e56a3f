#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The part files (see PartFileName.h) this process has standing, noted so that a process
// ended by an interrupt can remove them just before it ends.
namespace formsift {

// Runs make, which makes the part file at path and tells whether it did, and notes the part
// file when it did; both under one lock, so that an interrupt's removal sees every part file
// made before it and none is made after it.
bool makeNotedPartFile(const QString &path, const std::function<bool()> &make);

// Notes path as a part file of this process before a file is moved there.
void notePartFile(const QString &path);

// Once the part file at path has taken its target's place, been moved back or removed.
void forgetPartFile(const QString &path);

// Runs steps, which may make, move, note and forget part files, as one as far as an
// interrupt goes: its removal of part files comes wholly before or wholly after them.
void runAsOneStepForInterrupts(const std::function<void()> &steps);

// For a process about to end by an interrupt: removes every part file noted (a link itself,
// never what it points to). From then on every call above waits for that end, so that no
// part file is made or moved after it. Returns what could not be removed, each naming the
// file and the reason.
QStringList removeOwnPartFilesForGood();

} // namespace formsift
