#include "app/WindowObserver.h"

#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

namespace formsift {

namespace {

// Has the widget's (the GUI) thread run show, after what was handed to it before.
template <typename Show>
void showOn(QWidget *widget, Show show)
{
    QMetaObject::invokeMethod(widget, std::move(show), Qt::QueuedConnection);
}

} // namespace

WindowObserver::WindowObserver(QProgressBar *progress, QPushButton *openResult, QPushButton *openErrorList)
    : progress_(progress), openResult_(openResult), openErrorList_(openErrorList)
{
}

void WindowObserver::progressRange(int maximum)
{
    showOn(progress_, [bar = progress_, maximum] { bar->setRange(0, maximum); });
}

void WindowObserver::progressValue(int value)
{
    showOn(progress_, [bar = progress_, value] { bar->setValue(value); });
}

void WindowObserver::resultAvailable()
{
    showOn(openResult_, [button = openResult_] { button->setEnabled(true); });
}

void WindowObserver::errorListAvailable()
{
    showOn(openErrorList_, [button = openErrorList_] { button->setEnabled(true); });
}

// The bar counts the files converted of all.
void WindowObserver::converting(const QString &, int done, int all)
{
    showOn(progress_, [bar = progress_, done, all] {
        bar->setRange(0, all);
        bar->setValue(done);
    });
}

} // namespace formsift
