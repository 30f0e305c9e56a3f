// formsift-cli: the operations with a terminal observer, one command each (tables,
// summary, classify, template), their arguments, the progress line and the clean-up on an
// interrupt.
// It may use the operations (summary/, classify/, convert/) and below, as the window does.
// Its entry points are the commands below, chosen in main.cpp.

#pragma once

#include <QStringList>

namespace formsift {

// Each command takes its own arguments, led by "formsift-cli COMMAND", and returns the
// process's exit status.
int tablesCommand(const QStringList &arguments);
int summaryCommand(const QStringList &arguments);
int classifyCommand(const QStringList &arguments);
int templateCommand(const QStringList &arguments);

} // namespace formsift
