#pragma once

#include "core/runs/RunObserver.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace formsift {

// The line a run redraws in place on the terminal: what it does, how far it is, the time
// it has taken, e.g. "汇总 12/200  00:05" or "转换 旧表.doc 1/3  00:02".
QString progressLine(const QString &step, int done, int all, qint64 elapsedMilliseconds);

// Shows a run's progress on standard error, redrawn in place, when that is a terminal;
// shows nothing otherwise (scripts, CI), so that what they read stays the same.
class TerminalProgress : public RunObserver {
public:
    TerminalProgress(QTextStream &err, QString step);

    void progressRange(int maximum) override;
    void progressValue(int value) override;
    void resultAvailable() override {}
    void errorListAvailable() override {}

    // The .doc being converted, done of all.
    void converting(const QString &file, int done, int all);
    // Clears the line, so that what follows starts on an empty one.
    void clear();

private:
    void draw(const QString &line);

    QTextStream &err_;
    QString step_;
    bool shown_;
    bool drawn_ = false;
    int maximum_ = 0;
    QElapsedTimer elapsed_;
};

} // namespace formsift
