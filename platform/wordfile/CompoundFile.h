#pragma once

#include <QFile>
#include <QString>

namespace formsift {

// Whether the open file is a compound file (the container of Word 97-2003 and other
// legacy Office documents) that holds a stream of that name, compared without regard to
// case as the format compares names, directly in its root storage. False for a file that
// is no well-formed compound file.
bool compoundFileHasRootStream(QFile &file, const QString &name);

} // namespace formsift
