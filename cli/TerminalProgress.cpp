/*
 * Draws a run's progress by blanking the terminal line and writing the new text on it. The step's
 * count and the .doc conversion share that one line and one clock, which starts at construction.
 * drawn_ remembers whether such a line stands, so that clearing writes nothing when none does.
 */
#include "cli/TerminalProgress.h"

#include "cli/LineRedraw.h"
#include "core/FormsiftError.h"

#include <QFileInfo>

namespace formsift {

QString progressLine(const QString &step, int done, int all, qint64 elapsedMilliseconds)
{
    // Rounded down to whole seconds: 65900 ms gives 65, shown as 01:05. Minutes are not carried
    // into hours, so an hour reads 60:00.
    const qint64 seconds = elapsedMilliseconds / 1000;
    return QStringLiteral("%1 %2/%3  %4:%5")
        .arg(step)
        .arg(done)
        .arg(all)
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TerminalProgress::TerminalProgress(Terminal &terminal, QString step)
    : terminal_(terminal), err_(terminal.err), step_(std::move(step)), shown_(canRedrawLine())
{
    elapsed_.start();
}

void TerminalProgress::progressRange(int maximum)
{
    maximum_ = maximum;
}

// The range counts the template too, as one more step before the documents.
void TerminalProgress::progressValue(int value)
{
    // A range of 201 and a value of 13 show 12/200; at value 0, or before a range is set, the
    // counts stay at 0.
    draw(progressLine(step_, std::max(0, value - 1), std::max(0, maximum_ - 1), elapsed_.elapsed()));
}

void TerminalProgress::converting(const QString &file, int done, int all)
{
    draw(progressLine(QStringLiteral("转换 ") + QFileInfo(file).fileName(), done, all, elapsed_.elapsed()));
}

void TerminalProgress::partFilesLeft(const QStringList &problems)
{
    for (const QString &problem : problems)
        err_ << problem << '\n';
}

void TerminalProgress::docStepEnded(const LegacyOutcome &outcome)
{
    // The redrawn line goes first, or the first message would be appended to it.
    clear();
    printSkippedOwnerFiles(outcome.ownerFiles, terminal_);
    for (const KeptDoc &doc : outcome.kept)
        err_ << QStringLiteral("保留 .doc 文件: ") << FormsiftError(doc.file, doc.reason).message() << '\n';
    err_.flush();
}

void TerminalProgress::clear()
{
    if (drawn_) {
        blankLine(err_);
        err_.flush();
        drawn_ = false;
    }
}

void TerminalProgress::draw(const QString &line)
{
    if (!shown_)
        return;
    blankLine(err_);
    err_ << line;
    err_.flush();
    drawn_ = true;
}

} // namespace formsift
