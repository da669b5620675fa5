#include "dialogs/item_grid.h"

#include <QPainter>

namespace xrv::gui {

ItemGrid::ItemGrid(Style style, GridGeometry geometry, QWidget* parent)
    : QWidget(parent), style_(style), geometry_(std::move(geometry)) {
    setFixedSize(GridGeometry::kAreaWidth, GridGeometry::kAreaHeight);
    if (style_ == Style::Labels) {
        setAutoFillBackground(false);
        for (const GridHeading& heading : geometry_.headings) {
            auto* label = new QLabel(QString::fromStdString(heading.text), this);
            label->adjustSize();
            label->move(heading.x, heading.y);
        }
    }
}

QPoint ItemGrid::cellOrigin(int index) const {
    return {geometry_.cellX(index), geometry_.cellY(index)};
}

void ItemGrid::setColumnWidth(int columnWidth) {
    if (columnWidth == geometry_.columnWidth) return;
    geometry_.columnWidth = columnWidth;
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
        label->move(cellOrigin(static_cast<int>(i)));
    }
}

void ItemGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (style_ == Style::Drawn) {
        painter.fillRect(QRect(0, 0, GridGeometry::kAreaWidth, GridGeometry::kAreaHeight),
                         Qt::white);
        painter.setPen(Qt::black);
        const int ascent = painter.fontMetrics().ascent();
        for (const GridHeading& heading : geometry_.headings) {
            painter.drawText(heading.x, heading.y + ascent, QString::fromStdString(heading.text));
        }
        for (int i = 0; i < cells_.size(); ++i) {
            const QPoint origin = cellOrigin(i);
            painter.drawText(origin.x(), origin.y() + ascent, cells_[i]);
        }
    }
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, GridGeometry::kAreaWidth - 1, GridGeometry::kAreaHeight - 1);
}

}  // namespace xrv::gui
