/*
 * Compares two .docx files by the table rows read from them, and words the reason for keeping
 * both.
 */
#include "convert/ExistingDocx.h"

#include "core/FormsiftError.h"
#include "document/ReadTableRows.h"

#include <QFileInfo>
#include <algorithm>

namespace formsift {

namespace {

bool sameCells(const TableRow &a, const TableRow &b)
{
    // With both ends given, std::equal also compares lengths: a row with one more cell differs,
    // even if the others match.
    return std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(),
                      [](const TableCell &x, const TableCell &y) { return x.text == y.text; });
}

} // namespace

bool readsAsSameTables(const QString &existing, const QString &converted)
{
    try {
        const TableRows ours = readTableRows(converted);
        const TableRows theirs = readTableRows(existing);
        return std::equal(ours.begin(), ours.end(), theirs.begin(), theirs.end(), sameCells);
    } catch (const FormsiftError &) {
        // An unreadable file counts as different, so DocReplacement does not overwrite it.
        return false;
    }
}

QString differentDocxReason(const QString &existing)
{
    return QStringLiteral("已有内容不同的 %1，保留两者").arg(QFileInfo(existing).fileName());
}

} // namespace formsift
