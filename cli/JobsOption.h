#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

namespace formsift {

// --jobs N: how many documents a run reads at once, and how many converters its .doc step
// may run at once.
QCommandLineOption jobsOption();

// The number --jobs gives, or one per core, at most 8, without it. Nullopt, with the reason
// on err, when the value is not a whole number from 1 to 64.
std::optional<int> jobsFrom(const QCommandLineParser &parser, QTextStream &err);

} // namespace formsift
