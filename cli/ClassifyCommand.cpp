#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/QuietObserver.h"

#include "classify/ClassificationRun.h"
#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <new>

int classifyCommand(const QStringList &arguments)
{
    Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("按表格结构将文件夹中的 .docx 文档分类, 复制到 FOLDER/_cate/类别N/;"
                       "每行输出一个类别文件夹及其文档数.\n"
                       "退出状态: 0 分类完成, 2 无法分类."));
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("文档所在的文件夹"),
                                 QStringLiteral("classify FOLDER"));
    if (const std::optional<int> status = parseArguments(parser, arguments, terminal))
        return *status;
    if (parser.positionalArguments().size() != 1) {
        err << QStringLiteral("需要且只需要一个文件夹\n") << parser.helpText();
        return 2;
    }

    QuietObserver observer;
    try {
        const QString folder = QDir::cleanPath(parser.positionalArguments().constFirst());
        formsift::convertLegacyDocuments(folder, formsift::systemConversionPlatform());
        const formsift::Categories categories = formsift::runClassification(folder, observer);
        for (const formsift::Category &category : categories)
            out << category.folder << '\t' << category.documents.size() << '\n';
        return 0;
    } catch (const formsift::FormsiftError &error) {
        err << error.message() << '\n';
        return 2;
    } catch (const std::bad_alloc &) {
        err << QStringLiteral("内存不足，运行无法继续\n");
        return 2;
    }
}
