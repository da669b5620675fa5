#include "xrvset/toolbar_icons.h"

#include <QPainter>

namespace xrv::xrvset {

namespace {

// Buttons of one item group share a colour: patterns, slave address, titles, calendar,
// alarms, password.
QColor groupColour(int index) {
    static const int kGroup[16] = {0, 0, 1, 2, 2, 2, 2, 3, 3, 3, 2, 4, 4, 4, 4, 5};
    static const QColor kColours[6] = {QColor(0, 96, 192),  QColor(96, 96, 96),
                                       QColor(0, 128, 64),  QColor(176, 112, 0),
                                       QColor(192, 32, 32), QColor(112, 48, 160)};
    return kColours[kGroup[index & 15]];
}

}  // namespace

QPixmap toolbarImage(int index) {
    QPixmap image(kToolbarImageWidth, kToolbarImageHeight);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor colour = groupColour(index);
    // A small screen with a grid of cells; the lit cell marks the button's place in its row.
    p.setPen(colour.darker(150));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, kToolbarImageWidth - 3, kToolbarImageHeight - 3);
    p.setPen(Qt::NoPen);
    for (int cell = 0; cell < 8; ++cell) {
        const int x = 4 + (cell % 4) * 6;
        const int y = 4 + (cell / 4) * 6;
        p.setBrush(cell == index % 8 ? colour : colour.lighter(170));
        p.drawRect(x, y, 4, 4);
    }
    return image;
}

QIcon xrvsetIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap image(size, size);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 64, 128));
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
        // Four inputs by four outputs; one lit crosspoint in each output's column.
        const double cell = size / 5.0;
        const double dot = cell * 0.6;
        static const int kRouted[4] = {2, 0, 3, 1};
        for (int output = 0; output < 4; ++output) {
            for (int input = 0; input < 4; ++input) {
                const bool lit = kRouted[output] == input;
                p.setBrush(lit ? QColor(255, 210, 0) : QColor(96, 144, 208));
                p.drawRect(QRectF(cell * (0.7 + output), cell * (0.7 + input), dot, dot));
            }
        }
        icon.addPixmap(image);
    }
    return icon;
}

}  // namespace xrv::xrvset
