#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

namespace formsift::test {

// A click as the user makes it: on the check box's or radio button's indicator, or on
// the middle of a push button.
inline void userClick(QAbstractButton *button)
{
    const bool indicator = button->isCheckable() && !qobject_cast<QPushButton *>(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      indicator ? QPoint(8, button->height() / 2) : button->rect().center());
}

} // namespace formsift::test
