/*
 * Draws one line of text that changes as the pointer moves.
 */
#include "shell/caption_strip.h"

#include <QPainter>

namespace xrv::shell {

CaptionStrip::CaptionStrip(const QString& blank, QWidget* parent)
    : QWidget(parent), caption_(blank) {
    setAutoFillBackground(true);
    // The height comes from the font, with 8 pixels to spare.
    setFixedHeight(fontMetrics().height() + 8);
}

void CaptionStrip::show(const QString& caption) {
    // Pointer moves repeat the same caption, so an unchanged one causes no repaint.
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void CaptionStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace xrv::shell
