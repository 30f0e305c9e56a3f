/*
 * Runs the classify command from its arguments to its exit status. The syntax, the number of
 * folders, the jobs option and the folder itself are checked in that order, and a refusal at one
 * of these steps returns 2 before the run is prepared. The run then reports through the progress
 * display; its category lines go to the output stream, while skipped files and failures go to the
 * error stream.
 */
#include "cli/ArgumentChecks.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/JobsOption.h"
#include "cli/SystemRunPlatform.h"
#include "cli/TerminalProgress.h"

#include "core/FormsiftError.h"
#include "run/PreparedRun.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <new>

namespace formsift {

int classifyCommand(const QStringList &arguments)
{
    Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    const CommandSyntax syntax{
        QStringLiteral("formsift-cli classify [选项] FOLDER"),
        QStringLiteral("按表格结构将文件夹中的 .docx 文档分类 (先把 .doc 文件转换为 .docx), 复制到\n"
                       "FOLDER/_cate/类别N/; 每行输出一个类别文件夹及其文档数.\n"
                       "标准错误是终端时显示进度.\n"
                       "以 - 开头的文件夹或文件名写在 -- 之后, 如 formsift-cli classify -- -folder\n"
                       "无法转换的 .doc 文件不分类, 其原因写到标准错误.\n"
                       "退出状态: 0 分类完成, 1 有 .doc 文件无法转换, 2 无法分类."),
        {jobsOption()},
        {{QStringLiteral("FOLDER"), QStringLiteral("文档所在的文件夹")}}};
    QCommandLineParser parser;
    // A status here means that the help (0) or the refusal (2) has been written already.
    if (const std::optional<int> status = parseArguments(parser, syntax, arguments, terminal))
        return *status;
    if (parser.positionalArguments().size() != 1) {
        err << refusal(QStringLiteral("需要且只需要一个文件夹"), arguments, syntax);
        return 2;
    }
    const std::optional<int> jobs = jobsFrom(parser, arguments, syntax, err);
    if (!jobs)
        return 2;
    const QString folderArgument = parser.positionalArguments().constFirst();
    if (const std::optional<QString> problem = folderProblem(folderArgument)) {
        err << refusal(*problem, arguments, syntax);
        return 2;
    }

    // Declared outside the try block, so that the handler for FormsiftError can still clear it.
    TerminalProgress progress(terminal, QStringLiteral("分类"));
    try {
        // cleanPath turns "docs/" into "docs", so that paths built by appending "/_cate" get no
        // double slash.
        PreparedClassification classification(QDir::cleanPath(folderArgument), systemRunPlatform(*jobs), progress);
        const ClassificationOutcome outcome = classification.run();
        progress.clear();
        printSkippedOwnerFiles(outcome.classification.ownerFiles, terminal);
        for (const FailedDocument &document : outcome.unconverted)
            err << FormsiftError(document.file, document.reason).message() << '\n';
        // The two streams buffer separately; flushing here puts the failures ahead of the category
        // lines on a shared terminal.
        err.flush();
        for (const Category &category : outcome.classification.categories)
            out << QDir::toNativeSeparators(category.folder) << '\t' << category.documents.size() << '\n';
        return outcome.unconverted.empty() ? 0 : 1;
    } catch (const FormsiftError &error) {
        progress.clear();
        err << error.message() << '\n';
        return 2;
    } catch (const std::bad_alloc &) {
        err << QStringLiteral("内存不足，运行无法继续\n");
        return 2;
    }
}

} // namespace formsift
