#pragma once

#include <QString>
#include <QStringList>

namespace formsift {

// The lock files that spreadsheet applications keep beside a workbook they have open,
// those that exist: LibreOffice's ".~lock.NAME#" and Office's "~$NAME".
QStringList lockFilesBeside(const QString &path);

// Whether a LibreOffice lock file (its one line reads "name,user,host,time,profile;")
// still holds: it is stale only when it was made on this machine and no LibreOffice
// process of its user runs; a lock of another machine, or one that cannot be read,
// holds. Office's lock files hold while they belong to an open workbook (officeOwnerFileHeld).
bool lockHolds(const QString &lockFile);

// Throws FormsiftError naming the workbook when a saving spreadsheet would not replace
// it: no file can take its place (a folder, see whyNoFileCanReplace), it is read-only (its
// mode lets its owner not write), another program holds it open against its replacement
// (heldAgainstReplacing: "被其他程序占用"), or a lock file that holds lies beside it (the
// message names that file). A link at path is not looked through: saving replaces it. Nothing is
// thrown when nothing stands at path.
void checkWorkbookReplaceable(const QString &path);

} // namespace formsift
