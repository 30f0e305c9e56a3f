/*
 * Defines the --jobs option and turns its value into a thread count, using the default when the
 * option is absent.
 */
#include "cli/JobsOption.h"

#include "core/names/WholeNumber.h"
#include "core/runs/Jobs.h"

namespace formsift {

namespace {

constexpr int mostJobs = 64;

} // namespace

QCommandLineOption jobsOption()
{
    return QCommandLineOption(QStringLiteral("jobs"),
                              QStringLiteral("同时读取的文档数, 也是转换 .doc 文件时同时运行的转换进程数的上限, "
                                             "默认每个处理器核心一个, 最多 8 个; 1 为逐个读取"),
                              QStringLiteral("N"));
}

std::optional<int> jobsFrom(const QCommandLineParser &parser, QTextStream &err)
{
    // Built afresh for the lookup, which goes by the option's name, so it need not be the object
    // given to the parser.
    const QCommandLineOption option = jobsOption();
    if (!parser.isSet(option))
        return defaultJobs();
    const QString text = parser.value(option);
    const std::optional<WholeNumber> number = readWholeNumber(text);
    const std::optional<int> jobs = number ? number->toInt() : std::nullopt;
    // 1 and 64 are accepted; 0, 65, text that is no whole number and a number that does not fit an
    // int all end here.
    if (!jobs || *jobs < 1 || *jobs > mostJobs) {
        err << QStringLiteral("--jobs 应为 1 到 %1 之间的整数, 而不是“%2”\n").arg(mostJobs).arg(text);
        return std::nullopt;
    }
    return jobs;
}

} // namespace formsift
