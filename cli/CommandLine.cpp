/*
 * Parses a command's arguments against its syntax and words the help and refusals. parseArguments
 * leads: it looks for an option swallowed as a value, lets the Qt parser read the arguments, then
 * looks for repeated options. The first problem found is written to the error stream with the
 * arguments as received and the usage, and gives status 2. Help gives 0, and an empty result tells
 * the command to go on.
 */
#include "cli/CommandLine.h"

#include <QDir>
#include <QRegularExpression>

namespace formsift {

namespace {

// One object serves for registering the option, asking whether it was set and listing it in the
// help.
const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示本帮助"));

// How the name is written on the command line: "-h", "--help".
QString spelt(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Gives "-h, --help" for the help option; an option "jobs" with the value name "N" would give
// "--jobs <N>".
QString optionNames(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << spelt(name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QStringLiteral(" <%1>").arg(option.valueName());
    return text;
}

// Lines of "  NAME   DESCRIPTION", the descriptions lined up.
QString table(const QList<QPair<QString, QString>> &rows)
{
    // The widest name has to be known before the first line is written. With names of 10 and 6
    // characters both are padded to 13, so the descriptions start after 15 characters, indent
    // included.
    int width = 0;
    for (const auto &row : rows)
        width = std::max(width, int(row.first.size()));
    QString text;
    for (const auto &row : rows)
        text += QStringLiteral("  ") + row.first.leftJustified(width + 3) + row.second + QLatin1Char('\n');
    return text;
}

// The parser's own messages are English; unknown options are told apart before, these
// are the other kinds.
QString chineseError(const QString &english)
{
    // Static, so the patterns are built once. A message that fits neither pattern is still shown,
    // in English behind a Chinese prefix.
    static const QList<QPair<QRegularExpression, QString>> kinds = {
        {QRegularExpression(QStringLiteral("^Missing value after '(.*)'\\.$")), QStringLiteral("选项 %1 后缺少值")},
        {QRegularExpression(QStringLiteral("^Unexpected value after '(.*)'\\.$")), QStringLiteral("选项 %1 不取值")},
    };
    for (const auto &[pattern, chinese] : kinds) {
        const QRegularExpressionMatch match = pattern.match(english);
        if (match.hasMatch())
            return chinese.arg(match.captured(1));
    }
    return QStringLiteral("参数有误: %1").arg(english);
}

// Whether the argument is one of the options or looks like an option: it begins with "--"
// ("--" itself, which ends the options, included).
bool isOption(const QString &argument, const QList<QCommandLineOption> &options)
{
    // Unknown names count too if they begin with "--". With a single dash only a known option
    // counts, so "-5" or "-folder" can still be a value.
    if (argument.startsWith(QLatin1String("--")))
        return true;
    for (const QCommandLineOption &option : options) {
        for (const QString &name : option.names()) {
            if (argument == spelt(name))
                return true;
        }
    }
    return false;
}

// The option that takes a value and that the argument names on its own ("--jobs", not
// "--jobs=4", whose value is in it).
const QCommandLineOption *valueOptionNamed(const QString &argument, const QList<QCommandLineOption> &options)
{
    // The pointer leads into the caller's list and holds only as long as that list does.
    for (const QCommandLineOption &option : options) {
        if (option.valueName().isEmpty())
            continue;
        for (const QString &name : option.names()) {
            if (argument == spelt(name))
                return &option;
        }
    }
    return nullptr;
}

// Which option, before "--", takes the option after it for its value; the parser would.
std::optional<QString> optionTakenAsValue(const QStringList &arguments, const QList<QCommandLineOption> &options)
{
    // Starts at 1, past the program's name. The last argument is not examined, since nothing
    // follows it; a value missing there is left for the parser to report.
    for (int i = 1; i + 1 < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        if (!valueOptionNamed(arguments[i], options))
            continue;
        // Both texts go into one arg() call, so a "%2" typed by the user is not taken for a
        // placeholder.
        if (isOption(arguments[i + 1], options))
            return QStringLiteral("选项 %1 后缺少值: 其后的「%2」是选项, 不是值").arg(arguments[i], arguments[i + 1]);
        // Steps over the value: in "--jobs 4 docs" the "4" is skipped and the search goes on at
        // "docs".
        ++i;
    }
    return std::nullopt;
}

// The first option that takes a value and was given more than once.
std::optional<QString> repeatedOption(const QCommandLineParser &parser, const QList<QCommandLineOption> &options)
{
    for (const QCommandLineOption &option : options) {
        // Needs a parser that has already parsed. Options without a value count as 0, so repeating
        // "--help" is no problem.
        const int times = option.valueName().isEmpty() ? 0 : parser.values(option).size();
        if (times > 1)
            return QStringLiteral("选项 %1 给了 %2 次, 只能给一次").arg(spelt(option.names().constFirst())).arg(times);
    }
    return std::nullopt;
}

QString helpText(const CommandSyntax &syntax)
{
    QString text = QStringLiteral("用法: %1\n%2\n\n选项:\n").arg(syntax.usage, syntax.description);
    // The help option is put first here because syntax.options holds only the command's own.
    QList<QPair<QString, QString>> options = {{optionNames(helpOption), helpOption.description()}};
    for (const QCommandLineOption &option : syntax.options)
        options.append({optionNames(option), option.description()});
    text += table(options);
    if (!syntax.arguments.isEmpty())
        text += QStringLiteral("\n参数:\n") + table(syntax.arguments);
    return text;
}

} // namespace

QString receivedArguments(const QStringList &arguments)
{
    // value(0) gives an empty name for an empty list, where arguments[0] would be out of range.
    const QString name = arguments.value(0);
    const QStringList received = arguments.mid(1);
    if (received.isEmpty())
        return QStringLiteral("%1 没有收到参数\n").arg(name);
    QString text = QStringLiteral("%1 收到 %2 个参数, 每个一行:\n").arg(name, QString::number(received.size()));
    // The brackets show how the shell split the line: an unquoted "my docs" appears as 「my」 and
    // 「docs」.
    for (const QString &argument : received)
        text += QStringLiteral("  「%1」\n").arg(argument);
    return text;
}

QString refusal(const QString &reason, const QStringList &arguments, const QString &usage)
{
    return reason + QLatin1Char('\n') + receivedArguments(arguments)
        + QStringLiteral("用法: %1 (详见 %2 --help)\n").arg(usage, arguments.value(0));
}

QString refusal(const QString &reason, const QStringList &arguments, const CommandSyntax &syntax)
{
    return refusal(reason, arguments, syntax.usage);
}

std::optional<int> parseArguments(QCommandLineParser &parser, const CommandSyntax &syntax,
                                  const QStringList &arguments, Terminal &terminal)
{
    const QList<QCommandLineOption> options = syntax.options + QList<QCommandLineOption>{helpOption};
    parser.addOptions(options);
    std::optional<QString> problem = optionTakenAsValue(arguments, options);
    // parse() returns its failure, where process() would print a message and exit by itself. It is
    // not run once a problem is known.
    if (!problem && !parser.parse(arguments)) {
        QStringList unknown;
        for (const QString &name : parser.unknownOptionNames())
            unknown << spelt(name);
        // With no unknown names the failure is of another kind, and the parser's own message is
        // translated.
        problem = unknown.isEmpty() ? chineseError(parser.errorText())
                                    : QStringLiteral("未知选项: %1").arg(unknown.join(QStringLiteral(", ")));
    }
    if (!problem)
        problem = repeatedOption(parser, options);
    if (problem) {
        terminal.err << refusal(*problem, arguments, syntax);
        return 2;
    }
    // Comes after the problems, so "--help" beside an unknown option is refused with 2. The number
    // of positional arguments is left to the command, so help works without a folder.
    if (parser.isSet(helpOption)) {
        terminal.out << helpText(syntax);
        return 0;
    }
    return std::nullopt;
}

void printSkippedOwnerFiles(const QStringList &ownerFiles, Terminal &terminal)
{
    // Written to the error stream, which keeps these notes out of the command's result lines.
    for (const QString &file : ownerFiles)
        terminal.err << QStringLiteral("跳过 Word 的临时文件: ") << QDir::toNativeSeparators(file) << '\n';
}

} // namespace formsift
