#pragma once

#include <QStringList>

namespace formsift {

// Each command takes its own arguments, led by "formsift-cli COMMAND", and returns the
// process's exit status.
int tablesCommand(const QStringList &arguments);
int summaryCommand(const QStringList &arguments);
int classifyCommand(const QStringList &arguments);

} // namespace formsift
