#include "app/DisplayScaling.h"

#include <QGuiApplication>

namespace formsift {

// X11 derives the factor from the monitor's dots per inch, which are seldom a round number
// (100, 93, 109): Qt's rounding to a whole factor keeps such a window sharp at its own size,
// and a desktop scaled to 200 % (192 dots per inch) still draws it twice as large.
void scaleWithTheDisplay()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}

} // namespace formsift
