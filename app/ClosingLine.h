#pragma once

#include "app/RunReport.h"

class QDialog;
class QLabel;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;

namespace formsift {

// The status bar's one line about the last run and, when the run has more to tell, a "详情"
// button beside it that opens the details in a window of their own (not modal: the main
// window stays usable). The window owns the widgets; they are made once.
class ClosingLine {
public:
    explicit ClosingLine(QMainWindow &window);

    // Shows the report's line; the button and the details window only while it has details.
    void show(const RunReport &report);
    // The "详情" button, one of the window's controls.
    QPushButton *detailsButton() const { return detailsButton_; }

private:
    QLabel *line_;
    QPushButton *detailsButton_;
    QDialog *details_;
    QPlainTextEdit *detailsText_;
};

} // namespace formsift
