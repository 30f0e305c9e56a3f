#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace formsift {

// The window while a run is under way: the user sees it go on (the progress bar is not among
// the controls, so it stays as it is) but can act on nothing, and the window refuses to close.
// When the run ends, input that reached the window meanwhile is dropped, and each control is
// enabled again if it was before the run or if the run enabled it meanwhile (the buttons that
// open the result and the error list); a run only ever enables controls. Focus goes back to
// the control that had it.
class WindowDuringRun : public QObject {
public:
    // Disables the controls, each a widget of the window.
    WindowDuringRun(QWidget &window, QList<QWidget *> controls);
    ~WindowDuringRun() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    const QList<QWidget *> controls_;
    QList<bool> enabledBefore_;
    QPointer<QWidget> focused_;
};

} // namespace formsift
