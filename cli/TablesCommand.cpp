#include "cli/CommandLine.h"
#include "cli/Commands.h"

#include "core/FormsiftError.h"
#include "core/names/FileNameText.h"
#include "document/ReadTableRows.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <new>

namespace {

QJsonObject rowsObject(const QString &file, const formsift::TableRows &rows)
{
    QJsonArray rowArray;
    for (const formsift::TableRow &row : rows) {
        QJsonArray cells;
        for (const formsift::TableCell &cell : row.cells)
            cells.append(QJsonObject{{QStringLiteral("text"), cell.text}});
        rowArray.append(QJsonObject{
            {QStringLiteral("text"), row.text},
            {QStringLiteral("markup"), row.markup},
            {QStringLiteral("cells"), cells},
        });
    }
    return QJsonObject{{QStringLiteral("file"), formsift::readableText(file)}, {QStringLiteral("rows"), rowArray}};
}

QJsonObject errorObject(const QString &file, const QString &error)
{
    return QJsonObject{{QStringLiteral("file"), formsift::readableText(file)},
                       {QStringLiteral("error"), formsift::readableText(error)}};
}

// Through the terminal, so that a Windows console shows the line's Chinese as well.
void printLine(Terminal &terminal, const QJsonObject &object)
{
    terminal.out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
    terminal.out.flush();
}

} // namespace

// Prints what the reader sees in each document as one JSON object per line; a document
// that cannot be read gives an object with its error, and the command goes on.
int tablesCommand(const QStringList &arguments)
{
    Terminal terminal;
    const CommandSyntax syntax{QStringLiteral("formsift-cli tables [选项] FILE..."),
                               QStringLiteral("显示每个文档中的表格行与单元格，每个文件一行 JSON。\n"
                                              "以 - 开头的文件名写在 -- 之后, 如 formsift-cli tables -- -a.docx"),
                               {},
                               {{QStringLiteral("FILE"), QStringLiteral("要读取的 .docx 文件")}}};
    QCommandLineParser parser;
    if (const std::optional<int> status = parseArguments(parser, syntax, arguments, terminal))
        return *status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        terminal.err << QStringLiteral("缺少文件参数\n") << helpText(syntax);
        return 2;
    }

    bool allRead = true;
    for (const QString &file : files) {
        try {
            printLine(terminal, rowsObject(file, formsift::readTableRows(file)));
        } catch (const formsift::FormsiftError &error) {
            printLine(terminal, errorObject(file, error.reason()));
            allRead = false;
        } catch (const std::bad_alloc &) {
            printLine(terminal, errorObject(file, QStringLiteral("内存不足，无法读取")));
            allRead = false;
        }
    }
    return allRead ? 0 : 1;
}
