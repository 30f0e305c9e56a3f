#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace formsift {

// The terminal's standard output and error as UTF-8 text, whatever the locale says.
struct Terminal {
    Terminal();
    QTextStream out;
    QTextStream err;
};

// What a command's help shows, in Chinese: its usage line (led by "formsift-cli COMMAND"),
// what it does, its options and its arguments (name, description).
struct CommandSyntax {
    QString usage;
    QString description;
    QList<QCommandLineOption> options;
    QList<QPair<QString, QString>> arguments;
};

// What a program or command received, as it gets its arguments (its name first: "formsift-cli
// summary"): a line with the number of arguments after the name, then each argument on a line
// of its own between 「 and 」, so that a user sees how the shell split the command line.
QString receivedArguments(const QStringList &arguments);

// The arguments refused, in the one form of every refusal of the program and its commands:
// the reason (what was wrong), what it received (receivedArguments) and its usage line with
// where its help is ("用法: USAGE (详见 NAME --help)"), each ending a line.
QString refusal(const QString &reason, const QStringList &arguments, const QString &usage);

// The same with the command's usage.
QString refusal(const QString &reason, const QStringList &arguments, const CommandSyntax &syntax);

// Adds the syntax's options and the help option to the parser and parses the command's
// arguments. Returns the exit status when the arguments end the command (0 after showing
// the help; 2 for arguments it does not take, with their refusal on standard error),
// nullopt when it goes on. Besides what the parser refuses (an unknown option, a value
// missing at the end, a value given to an option that takes none), an option that takes a
// value is refused when the argument after it is an option (one of the command's, or any
// argument that begins with "--", "--" itself included) rather than its value, and when it
// is given more than once; a value that begins with "--" is written after "=".
std::optional<int> parseArguments(QCommandLineParser &parser, const CommandSyntax &syntax,
                                  const QStringList &arguments, Terminal &terminal);

// Prints on standard error, one line each, the owner files that Word keeps beside the forms
// it has open ("~$NAME") and that a step left out, in the system's own form.
void printSkippedOwnerFiles(const QStringList &ownerFiles, Terminal &terminal);

} // namespace formsift
