#pragma once

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace xrv::testing {

// What the screen shows of `widget`: its part of its window's backing store, so that an area
// the widget did not repaint still shows what it showed before.
inline QImage shownImage(const QWidget* widget) {
    const QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    const QPixmap all = window->screen()->grabWindow(window->winId());
    return all.toImage().copy(QRect(at, widget->size()));
}

// The status monitor's square of output `row` and input `column`, at its centre.
inline QRgb squareColour(const QImage& shown, int row, int column) {
    const QPoint centre(32 + 16 * column + 8, 34 + 16 * row + 8);
    return shown.valid(centre) ? shown.pixel(centre) : 0;
}

// How many pixels of `area` are (nearly, the text being smoothed) red.
inline int redPixels(const QImage& shown, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shown.valid(x, y) ? shown.pixel(x, y) : 0;
            if (qRed(p) > 180 && qGreen(p) < 100 && qBlue(p) < 100) ++count;
        }
    return count;
}

// The area of the sequence label right of row `row` of a monitor with `inputs` columns.
inline QRect sequenceLabelArea(int inputs, int row) {
    return QRect(32 + 16 * inputs, 32 + 16 * row, 32, 16);
}

inline constexpr QRgb kYellow = 0xffffff00;
inline constexpr QRgb kBlue = 0xff0000ff;

}  // namespace xrv::testing
