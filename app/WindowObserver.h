#pragma once

#include "core/runs/RunObserver.h"

class QProgressBar;
class QPushButton;

namespace formsift {

// A run shown on the window: its progress on the progress bar, its result and error list
// on the buttons that open them. The widgets belong to the window and outlive the run.
class WindowObserver : public RunObserver {
public:
    WindowObserver(QProgressBar *progress, QPushButton *openResult, QPushButton *openErrorList);

    void progressRange(int maximum) override;
    void progressValue(int value) override;
    void resultAvailable() override;
    void errorListAvailable() override;

private:
    QProgressBar *progress_;
    QPushButton *openResult_;
    QPushButton *openErrorList_;
};

} // namespace formsift
