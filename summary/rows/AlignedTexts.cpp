/*
 * Turns one document's row alignment into texts in the order of the marks and into readable names
 * for the rows left over. All rows are matched before the first cell is read, so a row added or
 * lacking in the document does not shift the values of the others.
 */
#include "summary/rows/AlignedTexts.h"

namespace formsift {

QString rowName(const TableRows &rows, int row)
{
    const QString number = QStringLiteral("第%1个表格行").arg(row + 1);
    for (const TableCell &cell : rows[size_t(row)].cells) {
        const QString text = cell.ownText.trimmed();
        // The whole text is trimmed before it is cut, so the first line is never blank: "\n李四\n组长"
        // gives "李四".
        if (!text.isEmpty())
            return number + QStringLiteral("“%1”").arg(text.section(QLatin1Char('\n'), 0, 0).trimmed());
    }
    return number;
}

QString unmatchedRows(const QStringList &extraRows, const QStringList &missingRows)
{
    QStringList parts;
    if (!extraRows.isEmpty())
        parts << QStringLiteral("多出") + extraRows.join(QStringLiteral("、"));
    if (!missingRows.isEmpty())
        parts << QStringLiteral("缺少") + missingRows.join(QStringLiteral("、"));
    return parts.join(QStringLiteral("; "));
}

AlignedTexts takeAlignedTexts(const TableRows &document, const TemplateForm &form, const RowAligner &aligner)
{
    const RowAlignment alignment = aligner.align(document);
    AlignedTexts taken;
    taken.sameForm = alignment.sameForm;
    taken.texts.reserve(form.marks.size());
    for (const TemplateMark &mark : form.marks) {
        // The mark's row counts in the template, so it is translated first: if template row 4
        // matches document row 5, the mark's cell is read from document row 5.
        const int row = alignment.documentRows[size_t(mark.row)];
        // A matched row has the template row's cells: as many, or the same structure.
        taken.texts.push_back(row == RowAlignment::noRow
                                  ? QString()
                                  : document[size_t(row)].cells[size_t(mark.cell)].ownText.trimmed());
    }
    for (const int row : alignment.extraRows)
        taken.extraRows << rowName(document, row);
    // Missing rows exist only in the template, so their names come from its rows, not the
    // document's.
    for (const int row : alignment.missingRows)
        taken.missingRows << rowName(form.rows, row);
    return taken;
}

} // namespace formsift
