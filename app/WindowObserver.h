#pragma once

#include "run/RunDisplay.h"

class QProgressBar;
class QPushButton;

namespace formsift {

// A run shown on the window: its progress and the .doc step's on the progress bar, its
// result and error list on the buttons that open them. The run tells it off the GUI thread;
// each call hands what it shows to the GUI thread, which alone touches the widgets, and the
// calls are shown in the order they were made. The widgets belong to the window and outlive
// the run. The window keeps quiet about the part files the sweep left and the .doc files the
// .doc step kept.
class WindowObserver : public RunDisplay {
public:
    WindowObserver(QProgressBar *progress, QPushButton *openResult, QPushButton *openErrorList);

    void progressRange(int maximum) override;
    void progressValue(int value) override;
    void resultAvailable() override;
    void errorListAvailable() override;
    void partFilesLeft(const QStringList &) override {}
    void converting(const QString &file, int done, int all) override;
    void docStepEnded(const LegacyOutcome &) override {}

private:
    QProgressBar *progress_;
    QPushButton *openResult_;
    QPushButton *openErrorList_;
};

} // namespace formsift
