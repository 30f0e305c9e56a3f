#pragma once

#include <QString>
#include <QStringList>

namespace formsift {

// Removes the part files (see PartFileName.h) that runs of ours left in folder and in its
// category folders folder/_cate/类别N/ when they were killed: those whose owning process no
// longer runs. Only names of that form, and only those this user owns, are touched: a link
// so named is removed itself, never followed, and a folder so named stays; a link at _cate or
// at a category folder is not entered. Call it when a run starts in folder, once the run has the folder to itself.
// Returns what could not be removed, each naming the file and the reason.
QStringList sweepAbandonedPartFiles(const QString &folder);

} // namespace formsift
