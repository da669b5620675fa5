#include "xrvnet/net_icons.h"

#include <QPainter>

namespace xrv::xrvnet {

namespace {

// Buttons of one item group share a colour: patterns, titles, calendar, alarms, password.
QColor groupColour(int index) {
    static const int kGroup[15] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 1, 3, 3, 3, 3, 4};
    static const QColor kColours[5] = {QColor(0, 96, 192), QColor(0, 128, 64),
                                       QColor(176, 112, 0), QColor(192, 32, 32),
                                       QColor(112, 48, 160)};
    return kColours[kGroup[index % 15]];
}

}  // namespace

QPixmap toolbarImage(int index) {
    QPixmap image(kToolbarImageWidth, kToolbarImageHeight);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor colour = groupColour(index);
    // A monitor on its stand; the lit bar on its screen marks the button's place in its group.
    p.setPen(colour.darker(150));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, kToolbarImageWidth - 3, 20);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        p.setBrush(row == index % 4 ? colour : colour.lighter(170));
        p.drawRect(4, 5 + row * 4, kToolbarImageWidth - 9, 3);
    }
    p.setBrush(colour.darker(130));
    p.drawRect(10, 23, 4, 5);
    p.drawRect(5, 28, kToolbarImageWidth - 10, 3);
    return image;
}

QIcon xrvnetIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap image(size, size);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 112, 96));
        p.drawEllipse(QRectF(0, 0, size, size));
        // Three switchers around one PC: the lines that dial in, and the one chosen lit.
        const QPointF centre(size / 2.0, size / 2.0);
        const QPointF units[3] = {{size * 0.22, size * 0.28}, {size * 0.78, size * 0.28},
                                  {size * 0.5, size * 0.82}};
        const double dot = size / 6.0;
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(i == 0 ? QColor(255, 210, 0) : QColor(160, 220, 200), size / 16.0));
            p.drawLine(centre, units[i]);
        }
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(i == 0 ? QColor(255, 210, 0) : QColor(220, 240, 235));
            p.drawRect(QRectF(units[i].x() - dot / 2, units[i].y() - dot / 2, dot, dot));
        }
        p.setBrush(Qt::white);
        p.drawEllipse(centre, dot * 0.7, dot * 0.7);
        icon.addPixmap(image);
    }
    return icon;
}

}  // namespace xrv::xrvnet
