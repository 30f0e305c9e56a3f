/*
 * Turns the outcome of a finished run into its closing line and its details text. Entry lists are
 * built first, and both the counts in the line and the sections of the details come from those
 * same lists, so the two agree. A kind with no entries adds nothing to either. The joined sections
 * pass through readableText last.
 */
#include "app/RunReport.h"

#include "core/names/FileNameText.h"

#include <QFileInfo>
#include <QStringList>

namespace formsift {

namespace {

// "HEADING（N 个）：" and one entry a line; nothing for no entries.
QString section(const QString &heading, const QStringList &entries)
{
    if (entries.isEmpty())
        return QString();
    // With two entries under "出错的文档" the first line reads "出错的文档（2 个）：".
    return QStringLiteral("%1（%2 个）：\n").arg(heading).arg(entries.size()) + entries.join(QLatin1Char('\n'));
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QStringList failedEntries(const SummaryOutcome &outcome)
{
    QStringList entries;
    // Failures and reasons are matched by index; value() gives an empty reason where the list of
    // reasons is shorter.
    for (int i = 0; i < outcome.failed.size(); ++i)
        entries << outcome.failed[i] + QStringLiteral(": ") + outcome.reasons.value(i);
    return entries;
}

// "NAME: 多出ROW、ROW；缺少ROW", each part only when it has rows.
QStringList alignedEntries(const SummaryOutcome &outcome)
{
    QStringList entries;
    for (const AlignedDocument &document : outcome.alignedDocuments) {
        QStringList parts;
        if (!document.extraRows.isEmpty())
            parts << QStringLiteral("多出") + document.extraRows.join(QStringLiteral("、"));
        if (!document.missingRows.isEmpty())
            parts << QStringLiteral("缺少") + document.missingRows.join(QStringLiteral("、"));
        // Added even when both row lists are empty, so there is one entry for each aligned
        // document.
        entries << fileName(document.document) + QStringLiteral(": ") + parts.join(QStringLiteral("；"));
    }
    return entries;
}

QStringList differingEntries(const SummaryOutcome &outcome)
{
    QStringList entries;
    for (const LayoutDifference &difference : outcome.differingLayouts)
        entries << fileName(difference.document) + QStringLiteral(": 第%1个表格行").arg(difference.row);
    return entries;
}

} // namespace

RunReport summaryReport(const SummaryOutcome &outcome)
{
    const QStringList failed = failedEntries(outcome);
    // Just one of the two lists is reported: the aligned documents for a labelled template, the
    // differing layouts otherwise.
    const QStringList different = outcome.labelled ? alignedEntries(outcome) : differingEntries(outcome);
    const QString differentHeading =
        outcome.labelled ? QStringLiteral("已按标签对齐") : QStringLiteral("版式与模板不同");

    QString line = QStringLiteral("完成：%1 个文档").arg(outcome.documents);
    if (!failed.isEmpty())
        line += QStringLiteral("，%1 个出错").arg(failed.size());
    // The heading doubles as the end of the phrase: two aligned documents give "，2 个已按标签对齐".
    if (!different.isEmpty())
        line += QStringLiteral("，%1 个%2").arg(different.size()).arg(differentHeading);

    QStringList sections;
    for (const QString &part : {section(QStringLiteral("出错的文档"), failed),
                                section(differentHeading + QStringLiteral("的文档"), different)}) {
        // An empty section would leave stray blank lines in the joined text.
        if (!part.isEmpty())
            sections << part;
    }
    return {line, readableText(sections.join(QStringLiteral("\n\n")))};
}

RunReport classificationReport(const Classification &classification,
                               const std::vector<FailedDocument> &unconverted)
{
    // Counting starts from the unconverted files, to which each category adds its own: 2
    // unconverted and categories of 3 and 5 documents make 10.
    int documents = int(unconverted.size());
    for (const Category &category : classification.categories)
        documents += category.documents.size();
    QString line = QStringLiteral("完成：%1 类，%2 个文档").arg(classification.categories.size()).arg(documents);
    QStringList failed;
    for (const FailedDocument &document : unconverted)
        failed << fileName(document.file) + QStringLiteral(": ") + document.reason;
    if (!failed.isEmpty())
        line += QStringLiteral("，%1 个出错").arg(failed.size());
    return {line, readableText(section(QStringLiteral("出错的文档"), failed))};
}

} // namespace formsift
