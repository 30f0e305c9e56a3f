#pragma once

#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace formsift {

// --jobs N: how many documents a run reads at once, and how many converters its .doc step
// may run at once.
QCommandLineOption jobsOption();

// The number --jobs gives, or one per core, at most 8, without it. Nullopt, with the refusal
// of the command's arguments on err, when the value is not a whole number from 1 to 64 in
// the digits 0-9 alone (no space, no sign, no other script's digits).
std::optional<int> jobsFrom(const QCommandLineParser &parser, const QStringList &arguments,
                            const CommandSyntax &syntax, QTextStream &err);

} // namespace formsift
