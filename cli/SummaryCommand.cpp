#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/QuietObserver.h"

#include "automation/XlsxSpreadsheet.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"
#include "core/WholeNumber.h"
#include "summary/SummaryRun.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <new>
#include <optional>

namespace {

// The column numbers of "3,5"; nullopt when a piece is not one.
std::optional<QList<int>> columnList(const QString &text)
{
    QList<int> columns;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const std::optional<formsift::WholeNumber> number = formsift::readWholeNumber(piece);
        const std::optional<int> column = number ? number->toInt() : std::nullopt;
        if (!column)
            return std::nullopt;
        columns << *column;
    }
    return columns;
}

// The path made absolute and clean, so that a template inside the folder is recognised
// however the two were written on the command line.
QString cleanPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

int summaryCommand(const QStringList &arguments)
{
    Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("按模板汇总文件夹中的 .docx 文档: 每个文档一行, 保存为 FOLDER/result.xlsx,"
                       "出错的文档列在 FOLDER/error.txt.\n"
                       "退出状态: 0 全部汇总, 1 有文档出错, 2 无法汇总."));
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("文档所在的文件夹"),
                                 QStringLiteral("summary FOLDER"));
    const QCommandLineOption templateOption(QStringLiteral("template"),
                                            QStringLiteral("模板文件: 要提取的单元格中填 Excel 列数"),
                                            QStringLiteral("FILE"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("首列添加序号"));
    const QCommandLineOption quote(QStringLiteral("quote"), QStringLiteral("数字前添加单引号"));
    const QCommandLineOption dates(QStringLiteral("dates"), QStringLiteral("对这些列的日期格式化, 如 3,5"),
                                   QStringLiteral("COLUMNS"));
    parser.addOptions({templateOption, serial, quote, dates});
    if (const std::optional<int> status = parseArguments(parser, arguments, terminal))
        return *status;
    if (parser.positionalArguments().size() != 1 || !parser.isSet(templateOption)) {
        err << QStringLiteral("需要一个文件夹和 --template 模板文件\n") << parser.helpText();
        return 2;
    }

    formsift::SummaryOptions options;
    options.addSerial = parser.isSet(serial);
    options.addQuotaMark = parser.isSet(quote);
    options.saveResult = true;
    options.excelHidden = true;
    if (parser.isSet(dates)) {
        const std::optional<QList<int>> columns = columnList(parser.value(dates));
        if (!columns) {
            err << QStringLiteral("--dates 应为以逗号分隔的列数, 如 3,5\n");
            return 2;
        }
        options.regularDate = true;
        options.dateLine = *columns;
    }

    const QString folder = cleanPath(parser.positionalArguments().constFirst());
    const QString model = cleanPath(parser.value(templateOption));
    QuietObserver observer;
    try {
        formsift::checkResultReplaceable(folder, options);
        formsift::convertLegacyDocuments(folder, formsift::systemConversionPlatform());
        const auto spreadsheet = formsift::xlsxSpreadsheet(formsift::desktopShell());
        const formsift::SummaryOutcome outcome =
            formsift::runSummary(folder, model, options, *spreadsheet, observer);
        out << QStringLiteral("%1 个文档, %2 个出错").arg(outcome.documents).arg(outcome.failed.size());
        if (!outcome.failed.isEmpty())
            out << QStringLiteral(" (见 %1)").arg(folder + QStringLiteral("/error.txt"));
        out << QStringLiteral(", 结果: %1\n").arg(outcome.result);
        return outcome.failed.isEmpty() ? 0 : 1;
    } catch (const formsift::FormsiftError &error) {
        err << error.message() << '\n';
        return 2;
    } catch (const std::bad_alloc &) {
        err << QStringLiteral("内存不足，运行无法继续\n");
        return 2;
    }
}
