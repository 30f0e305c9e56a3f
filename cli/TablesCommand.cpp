/*
 * Prints the table rows of each given document as JSON, one line per file. The files are read in
 * turn; each becomes an object with its rows or with its error, which is written and flushed
 * before the next file is read. A file that fails therefore costs only its own line and turns the
 * exit status to 1, while 2 stands for arguments that were refused.
 */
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

namespace formsift {

namespace {

// QJsonObject keeps its keys sorted, so a row prints as cells, markup, text, whatever the order
// written here.
QJsonObject rowsObject(const QString &file, const TableRows &rows)
{
    QJsonArray rowArray;
    for (const TableRow &row : rows) {
        QJsonArray cells;
        for (const TableCell &cell : row.cells)
            cells.append(QJsonObject{{QStringLiteral("text"), cell.text}});
        rowArray.append(QJsonObject{
            {QStringLiteral("text"), row.text},
            {QStringLiteral("markup"), row.markup},
            {QStringLiteral("cells"), cells},
        });
    }
    return QJsonObject{{QStringLiteral("file"), readableText(file)}, {QStringLiteral("rows"), rowArray}};
}

QJsonObject errorObject(const QString &file, const QString &error)
{
    return QJsonObject{{QStringLiteral("file"), readableText(file)},
                       {QStringLiteral("error"), readableText(error)}};
}

// Through the terminal, so that a Windows console shows the line's Chinese as well.
void printLine(Terminal &terminal, const QJsonObject &object)
{
    // The compact form adds no line breaks, and one inside a cell's text is escaped, so each
    // object stays on a single line.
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
        terminal.err << refusal(QStringLiteral("缺少文件参数"), arguments, syntax);
        return 2;
    }

    bool allRead = true;
    for (const QString &file : files) {
        try {
            // The object is complete before printLine() is called, so a failed read leaves no
            // partial line ahead of the error object.
            printLine(terminal, rowsObject(file, readTableRows(file)));
        } catch (const FormsiftError &error) {
            // The reason alone is passed, as the object names the file in a field of its own.
            printLine(terminal, errorObject(file, error.reason()));
            allRead = false;
        } catch (const std::bad_alloc &) {
            printLine(terminal, errorObject(file, QStringLiteral("内存不足，无法读取")));
            allRead = false;
        }
    }
    return allRead ? 0 : 1;
}

} // namespace formsift
