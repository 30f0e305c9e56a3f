#pragma once

#include "cli/CommandLine.h"
#include "run/RunDisplay.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace formsift {

// The line a run redraws in place on the terminal: what it does, how far it is, the time
// it has taken, e.g. "汇总 12/200  00:05" or "转换 旧表.doc 1/3  00:02".
QString progressLine(const QString &step, int done, int all, qint64 elapsedMilliseconds);

// Shows a run on standard error. Its progress is redrawn in place when that is a terminal,
// and not shown otherwise (scripts, CI), so that what they read stays the same. What a run
// tells as it goes is printed one line each: the part files its sweep could not remove, and
// once the .doc step has ended, each of Word's owner files of an open .doc that it left alone
// and each .doc that stays and why ("保留 .doc 文件: PATH: REASON").
class TerminalProgress : public RunDisplay {
public:
    TerminalProgress(Terminal &terminal, QString step);

    void progressRange(int maximum) override;
    void progressValue(int value) override;
    void resultAvailable() override {}
    void errorListAvailable() override {}
    void partFilesLeft(const QStringList &problems) override;
    // The .doc being converted, done of all.
    void converting(const QString &file, int done, int all) override;
    void docStepEnded(const LegacyOutcome &outcome) override;

    // Clears the line, so that what follows starts on an empty one.
    void clear();

private:
    void draw(const QString &line);

    Terminal &terminal_;
    QTextStream &err_;
    QString step_;
    bool shown_;
    bool drawn_ = false;
    int maximum_ = 0;
    QElapsedTimer elapsed_;
};

} // namespace formsift
