#include "cli/CommandLine.h"
#include "cli/Commands.h"

#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"
#include "summary/template/ColumnTitles.h"
#include "summary/template/TemplateForm.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <new>

namespace formsift {

namespace {

// The worksheet's name of a column: A to Z, then AA, AB, … up to XFD.
QString columnLetters(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(QLatin1Char(char('A' + (n - 1) % 26))));
    return letters;
}

// "列 3 (C): 第2个表格行 第4个单元格 姓名", the title only for a labelled template (a
// template of column numbers alone gives its sheet no titles).
QString markLine(const TemplateMark &mark, const QString &title)
{
    QString line = QStringLiteral("列 %1 (%2): 第%3个表格行 第%4个单元格")
                       .arg(mark.column)
                       .arg(columnLetters(mark.column))
                       .arg(mark.row + 1)
                       .arg(mark.cell + 1);
    if (!title.isEmpty())
        line += QLatin1Char(' ') + title;
    return line;
}

// What a summary does with a usable template.
QString closingLine(const TemplateForm &form)
{
    if (form.labelled())
        return QStringLiteral("%1 个列号, %2 个标签: 各文档的表格行按标签与模板对齐, result.xlsx 第 1 行为列标题")
            .arg(form.marks.size())
            .arg(form.labels.size());
    return QStringLiteral("%1 个列号, 没有标签: 各文档的单元格按位置读取").arg(form.marks.size());
}

} // namespace

// Shows what a summary will take with this template: each column number in template order
// with its place and, for a labelled template, its column's title; then on standard error
// every problem that refuses the template.
int templateCommand(const QStringList &arguments)
{
    Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    const CommandSyntax syntax{
        QStringLiteral("formsift-cli template [选项] FILE"),
        QStringLiteral("显示按这个模板汇总时提取什么: 每个列号一行 (列号与列字母, 所在的表格行和单元格,\n"
                       "有标签时还有 result.xlsx 中该列的标题), 然后在标准错误逐行给出使模板不可用的问题.\n"
                       "单元格中的整数 1 到 16384 是列号; 像写错的列号的文字 (如 \"3列\", \"C3\", \"(3)\") 和\n"
                       "超出范围的整数使模板不可用; 其他文字是标签. 有标签时, 各文档的表格行先按标签与模板\n"
                       "对齐, result.xlsx 第 1 行为列标题: 列号左边的标签, 否则同一位置上方的标签.\n"
                       "以 - 开头的文件名写在 -- 之后, 如 formsift-cli template -- -模板.docx\n"
                       "退出状态: 0 模板可用, 1 模板不可用, 2 无法读取."),
        {},
        {{QStringLiteral("FILE"), QStringLiteral("模板文件")}}};
    QCommandLineParser parser;
    if (const std::optional<int> status = parseArguments(parser, syntax, arguments, terminal))
        return *status;
    if (parser.positionalArguments().size() != 1) {
        err << refusal(QStringLiteral("需要一个模板文件"), arguments, syntax);
        return 2;
    }
    const QString model = parser.positionalArguments().constFirst();

    TableRows rows;
    try {
        rows = readTableRows(model);
    } catch (const FormsiftError &error) {
        err << refusal(QStringLiteral("模板文件无法读取: %1").arg(error.message()), arguments, syntax);
        return 2;
    } catch (const std::bad_alloc &) {
        err << refusal(FormsiftError(model, QStringLiteral("内存不足，无法读取")).message(), arguments, syntax);
        return 2;
    }

    const TemplateCheck check = checkTemplate(std::move(rows));
    const TemplateForm &form = check.form;
    const std::vector<QString> titles = form.labelled() ? columnTitles(form) : std::vector<QString>(form.marks.size());
    for (std::size_t i = 0; i < form.marks.size(); ++i)
        out << markLine(form.marks[i], titles[i]) << '\n';
    if (!check.problems.isEmpty()) {
        out.flush();
        for (const QString &problem : check.problems)
            err << FormsiftError(model, problem).message() << '\n';
        return 1;
    }
    out << closingLine(form) << '\n';
    return 0;
}

} // namespace formsift
