/*
 * Shows the grid's texts in one of two ways that share cellOrigin() and headingOrigin(): Drawn
 * paints them anew in paintEvent(), Labels keeps child QLabels that placeLabels() updates.
 * setCells() and setColumnWidth() return at once when nothing changes, so a dialog may call them
 * on every refresh without causing a repaint.
 */
#include "dialogs/item_grid.h"

#include <QPainter>

namespace xrv::gui {

ItemGrid::ItemGrid(Style style, GridGeometry geometry, QWidget* parent)
    : QWidget(parent), style_(style), geometry_(std::move(geometry)) {
    setFixedSize(GridGeometry::kAreaWidth, GridGeometry::kAreaHeight);
    if (style_ == Style::Labels) setAutoFillBackground(false);
}

QPoint ItemGrid::cellOrigin(int index) const {
    return {geometry_.cellX(index), geometry_.cellY(index)};
}

QPoint ItemGrid::headingOrigin(int firstCell, int k) const {
    const ValueHeadings& headings = geometry_.headings;
    const QString reference = QString::fromStdString(headings.reference);
    const QString value = reference.mid(headings.valueStart(k), headings.valueLength);
    const QFontMetrics metrics = fontMetrics();
    const int valueLeft = metrics.horizontalAdvance(reference.left(headings.valueStart(k)));
    // Centres the number over the value it heads by splitting the spare width. A value 30 pixels
    // wide and a digit 6 wide leave 24, so the number starts 12 pixels in.
    const int room = metrics.horizontalAdvance(value) -
                     metrics.horizontalAdvance(QString::number(k + 1));
    return {geometry_.cellX(firstCell) + valueLeft + room / 2, headings.y};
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
    placeHeadingLabels();
    // Labels are reused and not removed: going from 20 cells to 12 hides labels 12 to 19 and keeps
    // them for later.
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

// One row of headings over each column that holds a cell.
void ItemGrid::placeHeadingLabels() {
    const int count = geometry_.headings.count;
    // Rounds up, so with eight rows a ninth cell opens a second column: (9 + 7) / 8 = 2.
    const int columns = (static_cast<int>(cells_.size()) + GridGeometry::kRowsPerColumn - 1) /
                        GridGeometry::kRowsPerColumn;
    // The vector's size tells which heading comes next: with 3 per column, size 7 gives k = 1 and
    // first cell 16. With no headings the condition is 0 < 0, so the divisions by count are not
    // reached.
    while (headingLabels_.size() < static_cast<std::size_t>(columns * count)) {
        const int k = static_cast<int>(headingLabels_.size()) % count;
        const int firstCell =
            static_cast<int>(headingLabels_.size()) / count * GridGeometry::kRowsPerColumn;
        auto* label = new QLabel(QString::number(k + 1), this);
        label->adjustSize();
        label->move(headingOrigin(firstCell, k));
        label->show();
        headingLabels_.push_back(label);
    }
}

void ItemGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (style_ == Style::Drawn) {
        painter.fillRect(QRect(0, 0, GridGeometry::kAreaWidth, GridGeometry::kAreaHeight),
                         Qt::white);
        painter.setPen(Qt::black);
        const int ascent = painter.fontMetrics().ascent();
        for (int i = 0; i < cells_.size(); ++i) {
            const QPoint origin = cellOrigin(i);
            // drawText() takes the baseline, while the origin is the cell's top.
            painter.drawText(origin.x(), origin.y() + ascent, cells_[i]);
            if (i % GridGeometry::kRowsPerColumn != 0) continue;
            for (int k = 0; k < geometry_.headings.count; ++k) {
                const QPoint heading = headingOrigin(i, k);
                painter.drawText(heading.x(), heading.y() + ascent, QString::number(k + 1));
            }
        }
    }
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the given width and height, hence the - 1. Both
    // styles get this frame.
    painter.drawRect(0, 0, GridGeometry::kAreaWidth - 1, GridGeometry::kAreaHeight - 1);
}

}  // namespace xrv::gui
