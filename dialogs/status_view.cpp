#include "dialogs/status_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

// The monitor's texts stand in rows of 16 pixels, two digits to a 16-pixel column with room
// between the numbers.
constexpr int kTextPixelSize = 11;

QColor colourOf(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Windows' rectangle from (left, top) to (right, bottom) leaves out its right and bottom edge.
QRect squareRect(const StatusSquare& square) {
    return QRect(QPoint(square.left, square.top), QPoint(square.right - 1, square.bottom - 1));
}

}  // namespace

StatusView::StatusView(QWidget* parent) : QWidget(parent) {
    QFont small = font();
    small.setPixelSize(kTextPixelSize);
    setFont(small);
}

QString StatusView::shown(const StatusText& text) {
    return text.marked ? shownText("StatusDialog", text.text) : qtText(text.text);
}

QRect StatusView::textRect(const StatusText& text) const {
    const QFontMetrics metrics = fontMetrics();
    const QString shown = StatusView::shown(text);
    // A glyph may reach a pixel past its advance.
    return QRect(text.x, text.y, metrics.horizontalAdvance(shown) + 2, metrics.height());
}

QSize StatusView::extent(const StatusPicture& picture) const {
    QRect all;
    for (const StatusSquare& square : picture.squares) all |= squareRect(square);
    for (const StatusText& text : picture.texts) all |= textRect(text);
    return QSize(all.right() + 1, all.bottom() + 1);
}

// A heading at the left edge that the chosen language makes wider than its column moves the
// rest of the picture right, clear of it.
void StatusView::makeRoomForHeadings(StatusPicture& picture) const {
    int needed = 0;
    int room = std::numeric_limits<int>::max();
    for (const StatusText& text : picture.texts) {
        if (text.x != 0)
            room = std::min(room, text.x);
        else if (text.marked)
            needed = std::max(needed, textRect(text).width() + 2);
    }
    for (const StatusSquare& square : picture.squares) room = std::min(room, square.left);
    if (room == std::numeric_limits<int>::max() || needed <= room) return;
    const int shift = needed - room;
    for (StatusSquare& square : picture.squares) {
        square.left += shift;
        square.right += shift;
    }
    for (StatusText& text : picture.texts) {
        if (text.x != 0) text.x += shift;
    }
}

void StatusView::showPicture(StatusPicture picture) {
    makeRoomForHeadings(picture);
    const bool sameLayout = picture.squares.size() == picture_.squares.size() &&
                            picture.texts.size() == picture_.texts.size();
    QRegion changed;
    if (sameLayout) {
        for (std::size_t i = 0; i < picture.squares.size(); ++i) {
            if (picture.squares[i] != picture_.squares[i]) {
                changed += squareRect(picture_.squares[i]);
                changed += squareRect(picture.squares[i]);
            }
        }
        for (std::size_t i = 0; i < picture.texts.size(); ++i) {
            if (picture.texts[i] != picture_.texts[i]) {
                changed += textRect(picture_.texts[i]);
                changed += textRect(picture.texts[i]);
            }
        }
    }
    picture_ = std::move(picture);
    if (sameLayout) {
        if (!changed.isEmpty()) update(changed);
        return;
    }
    setMinimumSize(extent(picture_));
    update();
}

void StatusView::paintEvent(QPaintEvent* event) {
    const QRect dirty = event->rect();
    QPainter painter(this);
    for (const StatusSquare& square : picture_.squares) {
        const QRect r = squareRect(square);
        if (!dirty.intersects(r)) continue;
        painter.fillRect(r, Qt::black);
        painter.fillRect(r.adjusted(1, 1, -1, -1), colourOf(square.fill));
    }
    // An opaque text stands on the default background, as a device context's would.
    painter.setBackground(Qt::white);
    const int ascent = painter.fontMetrics().ascent();
    for (const StatusText& text : picture_.texts) {
        if (!dirty.intersects(textRect(text))) continue;
        painter.setBackgroundMode(text.transparent ? Qt::TransparentMode : Qt::OpaqueMode);
        painter.setPen(colourOf(text.colour));
        painter.drawText(text.x, text.y + ascent, shown(text));
    }
}

}  // namespace xrv::gui
