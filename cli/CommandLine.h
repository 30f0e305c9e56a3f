#pragma once

#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

// The terminal's standard output and error as UTF-8 text, whatever the locale says.
struct Terminal {
    Terminal();
    QTextStream out;
    QTextStream err;
};

// Adds the help option and parses the command's arguments. Returns the exit status when
// the arguments end the command (0 after showing the help; 2 for arguments it does not
// take, with the reason and the help on standard error), nullopt when it goes on.
std::optional<int> parseArguments(QCommandLineParser &parser, const QStringList &arguments, Terminal &terminal);
