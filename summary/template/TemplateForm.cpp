#include "summary/template/TemplateForm.h"

#include "core/FormsiftError.h"
#include "summary/template/ColumnNumber.h"

#include <QVector>

namespace formsift {

namespace {

// A mistyped column number is as short as a column number with a word or two around it.
constexpr int longestMistypedColumn = 4;

// What may stand beside the digits of a column number written the wrong way.
bool decoratesANumber(uint c)
{
    static const QString words = QStringLiteral("第列栏号");
    if (c <= 0xFFFF && words.contains(QChar(ushort(c))))
        return true;
    if (QChar::isLetter(c))
        return QChar::script(c) == QChar::Script_Latin;
    return QChar::isPunct(c) || QChar::isSpace(c);
}

// A trimmed text that is not a whole number but reads as a column number written another way.
bool looksLikeAColumnNumber(const QString &text)
{
    const QVector<uint> points = text.toUcs4();
    if (points.size() > longestMistypedColumn)
        return false;
    bool digit = false;
    for (const uint c : points) {
        if (QChar::isDigit(c))
            digit = true;
        else if (!decoratesANumber(c))
            return false;
    }
    return digit;
}

QString cellPlace(int r, int u)
{
    return QStringLiteral("第%1个表格行第%2个单元格中的").arg(r + 1).arg(u + 1);
}

} // namespace

TemplateCheck checkTemplate(TableRows rows)
{
    TemplateCheck check;
    TemplateForm &form = check.form;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TableRow &row = rows[size_t(r)];
        for (int u = 0; u < int(row.cells.size()); ++u) {
            const QString &text = row.cells[size_t(u)].ownText;
            const QString trimmed = text.trimmed();
            if (trimmed.isEmpty())
                continue;
            const ColumnNumber number = readColumnNumber(text);
            if (number.reading == ColumnNumber::Reading::Column)
                form.marks.push_back({r, u, number.column, text});
            else if (number.reading == ColumnNumber::Reading::OutOfRange)
                check.problems << cellPlace(r, u) + outOfRangeReason(trimmed);
            else if (looksLikeAColumnNumber(trimmed))
                check.problems << cellPlace(r, u)
                        + QStringLiteral("“%1”不是列号：列号应是 1 到 %2 的整数").arg(trimmed).arg(lastColumn);
            else
                form.labels.push_back({r, u, trimmed});
        }
    }
    if (form.marks.empty())
        check.problems << QStringLiteral("模板中没有列号");
    form.rows = std::move(rows);
    return check;
}

TemplateForm readTemplateForm(const QString &model, const RowReader &read)
{
    TemplateCheck check = checkTemplate(read(model));
    if (!check.problems.isEmpty())
        throw FormsiftError(model, check.problems.constFirst());
    return std::move(check.form);
}

} // namespace formsift
