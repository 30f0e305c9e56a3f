#include "cli/CommandLine.h"

#include <QDir>
#include <QRegularExpression>

namespace formsift {

namespace {

const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示本帮助"));

QString optionNames(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QStringLiteral(" <%1>").arg(option.valueName());
    return text;
}

// Lines of "  NAME   DESCRIPTION", the descriptions lined up.
QString table(const QList<QPair<QString, QString>> &rows)
{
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

QString helpText(const CommandSyntax &syntax)
{
    QString text = QStringLiteral("用法: %1\n%2\n\n选项:\n").arg(syntax.usage, syntax.description);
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
    const QString name = arguments.value(0);
    const QStringList received = arguments.mid(1);
    if (received.isEmpty())
        return QStringLiteral("%1 没有收到参数\n").arg(name);
    QString text = QStringLiteral("%1 收到 %2 个参数, 每个一行:\n").arg(name, QString::number(received.size()));
    for (const QString &argument : received)
        text += QStringLiteral("  「%1」\n").arg(argument);
    return text;
}

QString refusal(const QString &reason, const QStringList &arguments, const CommandSyntax &syntax)
{
    return reason + QLatin1Char('\n') + receivedArguments(arguments) + helpText(syntax);
}

std::optional<int> parseArguments(QCommandLineParser &parser, const CommandSyntax &syntax,
                                  const QStringList &arguments, Terminal &terminal)
{
    parser.addOptions(syntax.options);
    parser.addOption(helpOption);
    if (!parser.parse(arguments)) {
        QStringList unknown;
        for (const QString &name : parser.unknownOptionNames())
            unknown << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        terminal.err << refusal(unknown.isEmpty()
                                    ? chineseError(parser.errorText())
                                    : QStringLiteral("未知选项: %1").arg(unknown.join(QStringLiteral(", "))),
                                arguments, syntax);
        return 2;
    }
    if (parser.isSet(helpOption)) {
        terminal.out << helpText(syntax);
        return 0;
    }
    return std::nullopt;
}

void printSkippedOwnerFiles(const QStringList &ownerFiles, Terminal &terminal)
{
    for (const QString &file : ownerFiles)
        terminal.err << QStringLiteral("跳过 Word 的临时文件: ") << QDir::toNativeSeparators(file) << '\n';
}

} // namespace formsift
