#pragma once

#include <QStringList>

namespace formsift {

// The program's arguments, its name first, as the command line gave them: on Linux those of
// the QCoreApplication (taken as the bytes they are); on Windows the raw command line split
// by splitCommandLine(), in which a backslash never escapes a quote. Call it once the
// QCoreApplication stands.
QStringList programArguments();

} // namespace formsift
