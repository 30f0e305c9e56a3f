/*
 * Carries a summary from its arguments to its exit status. The arguments are checked in stages,
 * and the first problem told ends the command with status 2 before a run is prepared. The accepted
 * folder, template and options then go into a PreparedSummary. Its outcome is told in two places:
 * findings and failures line by line on standard error, the counts and the result's path on
 * standard output. The option objects declared here serve both the syntax and the later queries to
 * the parser, so a name is written only once.
 */
#include "cli/ArgumentChecks.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/JobsOption.h"
#include "cli/SystemRunPlatform.h"
#include "cli/TerminalProgress.h"

#include "core/FormsiftError.h"
#include "core/names/SamePath.h"
#include "run/PreparedRun.h"
#include "summary/template/ColumnNumber.h"
#include "summary/rows/AlignedTexts.h"
#include "summary/files/ErrorList.h"
#include "summary/rows/LayoutReason.h"
#include "summary/SummaryRun.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <new>
#include <optional>

namespace formsift {

namespace {

// The path made absolute and clean.
QString cleanPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

const QCommandLineOption templateOption(QStringLiteral("template"),
                                        QStringLiteral("模板文件: 要提取的单元格中填 Excel 列数"),
                                        QStringLiteral("FILE"));
const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("首列添加序号"));
const QCommandLineOption quote(QStringLiteral("quote"), QStringLiteral("数字前添加单引号"));
const QCommandLineOption dates(QStringLiteral("dates"), QStringLiteral("对这些列的日期格式化, 如 3,5"),
                               QStringLiteral("COLUMNS"));
const QCommandLineOption fileColumn(QStringLiteral("file-column"),
                                    QStringLiteral("在用到的最后一列之后添加文件名列 (模板带标签时总有此列)"));
const QCommandLineOption strict(QStringLiteral("strict"),
                                QStringLiteral("版式与模板不同的文档列入 error.txt, 不写入结果"));

// A line of standard error about a document: "FINDING: FILE: DETAILS", the file in the
// system's own form.
QString findingLine(const QString &finding, const QString &document, const QString &details)
{
    return finding + QStringLiteral(": ") + QDir::toNativeSeparators(document) + QStringLiteral(": ") + details
        + QLatin1Char('\n');
}

// A failed document and its reason; one refused for its layout in the form of a finding,
// like the documents that went in with theirs.
QString failureLine(const QString &document, const QString &reason)
{
    // The layout test comes first because such a reason is printed in another form; a reason
    // without layout details falls through to the plain message.
    if (const std::optional<QString> details = layoutReasonDetails(reason))
        return findingLine(layoutDiffers(), document, *details);
    return FormsiftError(document, reason).message() + QLatin1Char('\n');
}

// An option must stand in this list to be accepted: parseArguments() adds these and the help
// option to the parser, and one left out would be refused as unknown.
CommandSyntax summarySyntax()
{
    return {QStringLiteral("formsift-cli summary [选项] FOLDER"),
            QStringLiteral(
                "按模板汇总文件夹中的 .docx 文档 (先把 .doc 文件转换为 .docx): 每个文档一行, 保存为\n"
                "FOLDER/result.xlsx, 出错的文档列在 FOLDER/error.txt, 出错原因逐行写到标准错误.\n"
                "单元格按位置提取: 文档在最后一个要提取的单元格所在行之前与模板版式不同 (多一行, 多一个\n"
                "单元格, 单元格中嵌套表格) 时, 其后的值会落到别的列, 因此每个这样的文档都会给出警告\n"
                "\"版式与模板不同\"; 在那一行之后的内容可以随意不同.\n"
                "模板中除列号外还有文字 (标签, 如 \"姓名：\") 时, 先按标签把文档的行与模板的行对齐再提取:\n"
                "多出或缺少行的文档照样汇总, 并给出提示 \"已按标签对齐\" 及多出和缺少的行 (加 --strict 时\n"
                "列入 error.txt); 与模板中带标签的行一行也对不上的文档出错: \"与模板不是同一种表格\".\n"
                "标准错误是终端时显示进度.\n"
                "以 - 开头的文件夹或文件名写在 -- 之后, 如 formsift-cli summary --template t.docx -- -folder\n"
                "退出状态: 0 全部汇总, 1 有文档出错, 2 无法汇总."),
            {templateOption, serial, quote, dates, fileColumn, strict, jobsOption()},
            {{QStringLiteral("FOLDER"), QStringLiteral("文档所在的文件夹")}}};
}

} // namespace

int summaryCommand(const QStringList &arguments)
{
    Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    const CommandSyntax syntax = summarySyntax();
    QCommandLineParser parser;
    // A status here means that the help or a refusal has already been printed, so nothing more is
    // written.
    if (const std::optional<int> status = parseArguments(parser, syntax, arguments, terminal))
        return *status;
    // parseArguments() does not know which options are required or how many folders a command
    // takes, so both are tested here.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(templateOption)) {
        err << refusal(QStringLiteral("需要一个文件夹和 --template 模板文件"), arguments, syntax);
        return 2;
    }

    SummaryOptions options;
    options.addSerial = parser.isSet(serial);
    options.addQuotaMark = parser.isSet(quote);
    options.addFileColumn = parser.isSet(fileColumn);
    options.saveResult = true;
    options.excelHidden = true;
    if (parser.isSet(dates)) {
        // A column number out of range is refused first, as its own reason says more than the
        // general refusal for a list that gave no columns. Date formatting is switched on only
        // once the list has passed both tests.
        const ColumnList columns = readColumnList(parser.value(dates));
        if (columns.refused && columns.refused->reading == ColumnNumber::Reading::OutOfRange) {
            err << refusal(QStringLiteral("--dates 中的") + columns.refused->reason(), arguments, syntax);
            return 2;
        }
        if (columns.columns.isEmpty()) {
            err << refusal(QStringLiteral("--dates 应为以逗号分隔的列数, 如 3,5"), arguments, syntax);
            return 2;
        }
        options.regularDate = true;
        options.dateLine = columns.columns;
    }
    // With --strict a document of another layout fails and comes back among the failed; without it
    // the document goes into the sheet and the difference comes back in differingLayouts as a
    // warning.
    options.layoutCheck = parser.isSet(strict) ? LayoutCheck::Fail : LayoutCheck::Report;

    // jobsFrom() has already written its refusal to err when it gives nullopt, so only the status
    // is left to return.
    const std::optional<int> jobs = jobsFrom(parser, arguments, syntax, err);
    if (!jobs)
        return 2;

    const QString folderArgument = parser.positionalArguments().constFirst();
    const QString modelArgument = parser.value(templateOption);
    const std::optional<QString> folderRefused = folderProblem(folderArgument);
    TemplateArgument modelRead = readTemplateArgument(modelArgument);
    // Both arguments have been examined by now, but only one problem is told: the folder's when
    // both are wrong.
    for (const std::optional<QString> &problem : {folderRefused, modelRead.problem}) {
        if (problem) {
            err << refusal(*problem, arguments, syntax);
            return 2;
        }
    }
    const QString folder = cleanPath(folderArgument);
    // The form read during the check is moved into the run's template, so nothing below may use
    // modelRead.form.
    SummaryTemplate model{templateInFolder(folder, cleanPath(modelArgument)), std::move(modelRead.form)};

    // Declared outside the try block, so that the handler for FormsiftError can still clear the
    // line.
    TerminalProgress progress(terminal, QStringLiteral("汇总"));
    try {
        PreparedSummary summary(folder, std::move(model), options, systemRunPlatform(*jobs), progress);
        const SummaryOutcome outcome = summary.run();
        // The progress line has to go before the findings, which share standard error with it.
        progress.clear();
        printSkippedOwnerFiles(outcome.ownerFiles, terminal);

        for (const LayoutDifference &difference : outcome.differingLayouts)
            err << findingLine(layoutDiffers(), difference.document, QStringLiteral("第%1个表格行").arg(difference.row));
        for (const AlignedDocument &aligned : outcome.alignedDocuments)
            err << findingLine(QStringLiteral("已按标签对齐"), aligned.document,
                               unmatchedRows(aligned.extraRows, aligned.missingRows));
        // failed and reasons run in parallel: the reason at i belongs to the document at i, so the
        // two lists must keep the same length and order.
        for (int i = 0; i < outcome.failed.size(); ++i)
            err << failureLine(fileInFolder(folder, outcome.failed[i]), outcome.reasons[i]);
        // Flushed before the counts are written, so that on a terminal the details stand above the
        // closing line.
        err.flush();

        // The closing line grows by what occurred: 12 documents with 2 failed, 1 of another layout
        // and none aligned give "12 个文档, 2 个出错, 1 个版式与模板不同", then the error list's path in
        // parentheses and the result's path.
        out << QStringLiteral("%1 个文档, %2 个出错").arg(outcome.documents).arg(outcome.failed.size());
        if (!outcome.differingLayouts.isEmpty())
            out << QStringLiteral(", %1 个版式与模板不同").arg(outcome.differingLayouts.size());
        if (!outcome.alignedDocuments.empty())
            out << QStringLiteral(", %1 个已按标签对齐").arg(outcome.alignedDocuments.size());
        if (!outcome.failed.isEmpty())
            out << QStringLiteral(" (见 %1)").arg(QDir::toNativeSeparators(errorListPath(folder)));
        out << QStringLiteral(", 结果: %1\n").arg(QDir::toNativeSeparators(outcome.result));
        // Only failed documents make the status 1; layout warnings and alignment by labels leave
        // it at 0.
        return outcome.failed.isEmpty() ? 0 : 1;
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
