#pragma once

#include "support/RunCli.h"

namespace formsift::test {

// Runs the built formsift-cli with the arguments, its address space limited to the
// given number of KiB (as "ulimit -v" does), and waits for it.
CliOutcome runCliWithin(long addressSpaceKiB, const QStringList &arguments);

} // namespace formsift::test
