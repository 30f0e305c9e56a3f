/*
 * The constructor builds a label and a hidden button in the window's status bar, and beside them
 * an unopened dialog around a read-only text. Each show() then refills the same widgets, and a
 * click on the button opens the dialog with whatever text the last show() left in it.
 */
#include "app/ClosingLine.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace formsift {

ClosingLine::ClosingLine(QMainWindow &window)
    : line_(new QLabel(window.statusBar())),
      detailsButton_(new QPushButton(QStringLiteral("详情"), window.statusBar())),
      details_(new QDialog(&window)),
      detailsText_(new QPlainTextEdit(details_))
{
    line_->setObjectName(QStringLiteral("closingLine"));
    line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    window.statusBar()->addWidget(line_, 1);
    detailsButton_->setObjectName(QStringLiteral("detailsButton"));
    detailsButton_->setVisible(false);
    window.statusBar()->addPermanentWidget(detailsButton_);

    details_->setObjectName(QStringLiteral("detailsView"));
    details_->setWindowTitle(QStringLiteral("运行详情"));
    details_->setModal(false);
    details_->resize(600, 360);
    detailsText_->setReadOnly(true);
    detailsText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(details_);
    layout->addWidget(detailsText_);

    // The lambda captures the dialog's pointer instead of this, and the dialog is also the
    // connection's context, so the connection ends with the dialog. When the dialog is already
    // open, raise and activateWindow bring it forward.
    QObject::connect(detailsButton_, &QPushButton::clicked, details_, [details = details_] {
        details->show();
        details->raise();
        details->activateWindow();
    });
}

void ClosingLine::show(const RunReport &report)
{
    line_->setText(report.line);
    detailsText_->setPlainText(report.details);
    const bool details = !report.details.isEmpty();
    detailsButton_->setVisible(details);
    // With its button gone, a dialog still open from the last run would stay on screen with an
    // empty text. Start relies on this when it passes an empty report.
    if (!details)
        details_->hide();
}

} // namespace formsift
