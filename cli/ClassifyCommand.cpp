#include "cli/Commands.h"

#include "classify/ClassificationRun.h"
#include "core/FormsiftError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace {

// The terminal shows only the outcome, so the run's progress goes nowhere.
class QuietObserver : public formsift::RunObserver {
public:
    void progressRange(int) override {}
    void progressValue(int) override {}
    void resultAvailable() override {}
    void errorListAvailable() override {}
};

} // namespace

int classifyCommand(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("按表格结构将文件夹中的 .docx 文档分类, 复制到 FOLDER/_cate/类别N/;"
                       "每行输出一个类别文件夹及其文档数.\n"
                       "退出状态: 0 分类完成, 2 无法分类."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("文档所在的文件夹"),
                                 QStringLiteral("classify FOLDER"));
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n' << parser.helpText();
        return 2;
    }
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.positionalArguments().size() != 1) {
        err << QStringLiteral("需要且只需要一个文件夹\n") << parser.helpText();
        return 2;
    }

    QuietObserver observer;
    try {
        const QString folder = QDir::cleanPath(parser.positionalArguments().constFirst());
        const formsift::Categories categories = formsift::runClassification(folder, observer);
        for (const formsift::Category &category : categories)
            out << category.folder << '\t' << category.documents.size() << '\n';
        return 0;
    } catch (const formsift::FormsiftError &error) {
        err << error.message() << '\n';
        return 2;
    }
}
