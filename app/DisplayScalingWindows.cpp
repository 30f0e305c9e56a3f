#include "app/DisplayScaling.h"

#include <QGuiApplication>

namespace formsift {

// Windows gives the factor the user chose (125 %, 150 %, 175 %, ...), which is taken as it
// is: rounded, 150 % would draw the window at 200 %.
void scaleWithTheDisplay()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

} // namespace formsift
