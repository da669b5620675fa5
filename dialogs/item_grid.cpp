#include "dialogs/item_grid.h"

#include <QPainter>

namespace xrv::gui {

ItemGrid::ItemGrid(Style style, int columnWidth, QWidget* parent)
    : QWidget(parent), style_(style), columnWidth_(columnWidth) {
    setFixedSize(kAreaWidth, kAreaHeight);
    if (style_ == Style::Labels) setAutoFillBackground(false);
}

QPoint ItemGrid::cellOrigin(int index, int columnWidth) {
    return {10 + (index / kRowsPerColumn) * columnWidth, 16 + (index % kRowsPerColumn) * 20};
}

void ItemGrid::setColumnWidth(int columnWidth) {
    if (columnWidth == columnWidth_) return;
    columnWidth_ = columnWidth;
    placeLabels();
    update();
}

void ItemGrid::setCells(const QStringList& cells) {
    if (cells == cells_) return;
    cells_ = cells;
    placeLabels();
    update();
}

void ItemGrid::placeLabels() {
    if (style_ != Style::Labels) return;
    while (labels_.size() < static_cast<std::size_t>(cells_.size())) {
        labels_.push_back(new QLabel(this));
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labels_[i];
        const bool used = i < static_cast<std::size_t>(cells_.size());
        label->setVisible(used);
        if (!used) continue;
        label->setText(cells_[static_cast<int>(i)]);
        label->adjustSize();
        label->move(cellOrigin(static_cast<int>(i), columnWidth_));
    }
}

void ItemGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (style_ == Style::Drawn) {
        painter.fillRect(QRect(0, 0, kAreaWidth, kAreaHeight), Qt::white);
        painter.setPen(Qt::black);
        const int ascent = painter.fontMetrics().ascent();
        for (int i = 0; i < cells_.size(); ++i) {
            const QPoint origin = cellOrigin(i, columnWidth_);
            painter.drawText(origin.x(), origin.y() + ascent, cells_[i]);
        }
    }
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kAreaWidth - 1, kAreaHeight - 1);
}

}  // namespace xrv::gui
