/*
 * Runs one command and returns its exit status. The settings for the whole process are made first;
 * then the arguments are read and either answered here (help, version, or a refusal with status 2)
 * or handed to the function that the command table holds for the name. Leftovers are swept just
 * before a command runs, and problems met there are printed without stopping it.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/InterruptCleanup.h"
#include "cli/ProgramArguments.h"
#include "core/names/FileNameText.h"
#include "core/processes/ProcessTuning.h"
#include "platform/backends/LeftoverSweep.h"

#include <QCoreApplication>

#include <functional>
#include <map>

namespace {

const char usage[] =
    "用法: formsift-cli COMMAND ...\n"
    "  tables FILE...                          显示文档中的表格行与单元格 (JSON Lines)\n"
    "  summary --template FILE [...] FOLDER    汇总文件夹中的文档到 result.xlsx\n"
    "  classify FOLDER                         按表格结构将文档分类到 _cate/类别N/\n"
    "  template FILE                           显示模板中的列号、标签与使模板不可用的问题\n"
    "  --version                               显示版本号\n"
    "每个命令的选项见 formsift-cli COMMAND --help\n"
    "以 - 开头的文件夹或文件名写在 -- 之后, 如 formsift-cli classify -- -folder\n";

using Commands = std::map<QString, std::function<int(const QStringList &)>>;

// Why the program's arguments name no command: none given, an option of the program's own
// followed by more, or a name that is no command.
QString programProblem(const QStringList &arguments)
{
    // The first element stands for the program, so fewer than two means no command. Testing this
    // first keeps arguments[1] in range.
    if (arguments.size() < 2)
        return QStringLiteral("缺少命令");
    const QString &first = arguments[1];
    // main answers these options when they stand alone, so they arrive here only with something
    // after them, as in "--version x".
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("--version"))
        return QStringLiteral("%1 不取参数").arg(first);
    return QStringLiteral("未知命令「%1」").arg(first);
}

// The program's usage in a line: "formsift-cli {classify|summary|tables|template} ...".
QString commandsUsage(const Commands &commands)
{
    QStringList names;
    // The map iterates in key order, so the names come out sorted, whatever their order in main's
    // table.
    for (const auto &command : commands)
        names << command.first;
    return QStringLiteral("formsift-cli {%1} ...").arg(names.join(QLatin1Char('|')));
}

} // namespace

int main(int argc, char *argv[])
{
    // Before the command line is read: arguments are taken as the bytes they are.
    formsift::useByteExactFileNames();
    formsift::cleanUpOnInterrupt();
    formsift::tuneForManyDocuments();
    QCoreApplication app(argc, argv);
    // Set before the arguments are handled, since --version prints both name and version.
    QCoreApplication::setApplicationName(QStringLiteral("formsift-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMSIFT_VERSION));
    const Commands commands = {
        {QStringLiteral("tables"), formsift::tablesCommand},
        {QStringLiteral("summary"), formsift::summaryCommand},
        {QStringLiteral("classify"), formsift::classifyCommand},
        {QStringLiteral("template"), formsift::templateCommand},
    };

    QStringList arguments = formsift::programArguments();
    {
        // Written and flushed before the command writes through a terminal of its own.
        formsift::Terminal terminal;
        if (arguments.size() == 2 && (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))) {
            terminal.out << QString::fromUtf8(usage);
            return 0;
        }
        if (arguments.size() == 2 && arguments[1] == QLatin1String("--version")) {
            terminal.out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
            return 0;
        }
        if (arguments.size() < 2 || commands.find(arguments[1]) == commands.end()) {
            terminal.err << formsift::refusal(programProblem(arguments),
                                              QStringList{QStringLiteral("formsift-cli")} + arguments.mid(1),
                                              commandsUsage(commands));
            return 2;
        }
        // Reached only with a known command: help, version and refusals return without sweeping.
        for (const QString &problem : formsift::sweepLeftovers().problems)
            terminal.err << problem << '\n';
    }
    // The name is certain to be found, as an unknown one has returned above. The iterator points
    // into commands, so the changes to arguments below leave it valid.
    const auto command = commands.find(arguments[1]);
    // The command's name is folded into the first element: "template a.docx" reaches
    // templateCommand as "formsift-cli template" and "a.docx".
    arguments[0] = QStringLiteral("formsift-cli ") + arguments[1];
    arguments.removeAt(1);
    const int status = command->second(arguments);
    formsift::awaitInterruptHandling();
    return status;
}
