#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace xrv::testing {

// A click as the window system delivers the operator's: it goes through the window, so a modal
// dialog or box that blocks the window swallows it (QTest's widget overloads bypass that).
inline void operatorClick(QWidget* widget, QPoint at = {}) {
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), at));
}

// The operator's double click: the first press chooses, the double click acts on the choice.
inline void operatorDoubleClick(QWidget* widget, QPoint at) {
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
}

}  // namespace xrv::testing
