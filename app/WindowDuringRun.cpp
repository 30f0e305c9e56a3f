#include "app/WindowDuringRun.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace formsift {

WindowDuringRun::WindowDuringRun(QWidget &window, QList<QWidget *> controls)
    : window_(window), controls_(std::move(controls)), focused_(window.focusWidget())
{
    for (QWidget *control : controls_) {
        enabledBefore_ << control->isEnabled();
        control->setEnabled(false);
    }
    window_.installEventFilter(this);
}

WindowDuringRun::~WindowDuringRun()
{
    QList<bool> enabledByRun;
    for (QWidget *control : controls_) {
        enabledByRun << control->isEnabled();
        control->setEnabled(false);
    }
    // Clicks and keys that waited while the GUI thread was busy reach the disabled controls
    // now, and so go nowhere; a close asked for meanwhile is still refused.
    QCoreApplication::processEvents();
    window_.removeEventFilter(this);
    for (int i = 0; i < controls_.size(); ++i)
        controls_[i]->setEnabled(enabledBefore_[i] || enabledByRun[i]);
    if (focused_ && focused_->isEnabled())
        focused_->setFocus();
}

bool WindowDuringRun::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &window_ || event->type() != QEvent::Close)
        return false;
    event->ignore();
    return true;
}

} // namespace formsift
