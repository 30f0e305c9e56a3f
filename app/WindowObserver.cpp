/*
 * Passes a run's progress and results on to the window's widgets; the buttons are only enabled
 * here, never disabled.
 */
#include "app/WindowObserver.h"

#include <QProgressBar>
#include <QPushButton>

namespace formsift {

WindowObserver::WindowObserver(QProgressBar *progress, QPushButton *openResult, QPushButton *openErrorList)
    : progress_(progress), openResult_(openResult), openErrorList_(openErrorList)
{
}

void WindowObserver::progressRange(int maximum)
{
    // With a maximum of 0 the range is empty, which Qt shows as a busy indicator.
    progress_->setRange(0, maximum);
}

void WindowObserver::progressValue(int value)
{
    progress_->setValue(value);
}

void WindowObserver::resultAvailable()
{
    openResult_->setEnabled(true);
}

void WindowObserver::errorListAvailable()
{
    openErrorList_->setEnabled(true);
}

} // namespace formsift
