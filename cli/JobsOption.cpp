/*
 * Declares the --jobs option and turns its text into a checked number or the default; a refused
 * value is told here, so that a caller given nullopt only has to end.
 */
#include "cli/JobsOption.h"

#include "core/runs/Jobs.h"

namespace formsift {

namespace {

constexpr int mostJobs = 64;

// The number the text gives in the digits 0-9 alone, when it lies from 1 to mostJobs.
std::optional<int> plainJobs(const QString &text)
{
    // Nine digits at most keep the sum below within an int (999999999 fits, ten digits might not),
    // so the range check sees the true number.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int jobs = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        jobs = jobs * 10 + (c.unicode() - '0');
    }
    if (jobs < 1 || jobs > mostJobs)
        return std::nullopt;
    return jobs;
}

} // namespace

QCommandLineOption jobsOption()
{
    return QCommandLineOption(QStringLiteral("jobs"),
                              QStringLiteral("同时读取的文档数, 也是转换 .doc 文件时同时运行的转换进程数的上限, "
                                             "默认每个处理器核心一个, 最多 8 个; 1 为逐个读取"),
                              QStringLiteral("N"));
}

std::optional<int> jobsFrom(const QCommandLineParser &parser, const QStringList &arguments,
                            const CommandSyntax &syntax, QTextStream &err)
{
    const QCommandLineOption option = jobsOption();
    if (!parser.isSet(option))
        return defaultJobs();
    const QString text = parser.value(option);
    const std::optional<int> jobs = plainJobs(text);
    // The two-text arg() fills both places at once, so a "%1" that the user typed is not taken for
    // a placeholder.
    if (!jobs)
        err << refusal(QStringLiteral("--jobs 应为 1 到 %1 之间的整数, 只写数字 0-9, 而不是「%2」").arg(QString::number(mostJobs), text),
                       arguments, syntax);
    return jobs;
}

} // namespace formsift
