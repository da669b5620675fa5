#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "catalogue/grid_geometry.h"
#include "core/edition.h"

namespace xrv::gui {

// The grid of current values at the top of an item dialog, placed as its catalogue geometry
// says: cells in columns of eight, and any headings above them. XRVSET draws the texts on a
// white area; XRVNET shows them as static text fields. Both take the same calls.
class ItemGrid : public QWidget {
    Q_OBJECT
  public:
    enum class Style { Drawn, Labels };

    ItemGrid(Style style, GridGeometry geometry, QWidget* parent = nullptr);

    static Style styleFor(const Edition& edition) {
        return edition.gridCellsAreTextFields ? Style::Labels : Style::Drawn;
    }

    void setColumnWidth(int columnWidth);
    void setCells(const QStringList& cells);
    const QStringList& cells() const { return cells_; }
    const GridGeometry& geometry() const { return geometry_; }
    int columnWidth() const { return geometry_.columnWidth; }
    // Top-left corner of cell i.
    QPoint cellOrigin(int index) const;
    // Where heading k of the column that starts with cell `firstCell` begins.
    QPoint headingOrigin(int firstCell, int k) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeLabels();
    void placeHeadingLabels();

    Style style_;
    GridGeometry geometry_;
    QStringList cells_;
    std::vector<QLabel*> labels_;
    std::vector<QLabel*> headingLabels_;
};

}  // namespace xrv::gui
