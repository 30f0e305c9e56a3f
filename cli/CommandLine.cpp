#include "cli/CommandLine.h"

std::optional<int> parseArguments(QCommandLineParser &parser, const QStringList &arguments, Terminal &terminal)
{
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments)) {
        terminal.err << parser.errorText() << '\n' << parser.helpText();
        return 2;
    }
    if (parser.isSet(help)) {
        terminal.out << parser.helpText();
        return 0;
    }
    return std::nullopt;
}
