#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "core/edition.h"

namespace xrv::gui {

// The grid of current values at the top of an item dialog: cells in columns of eight.
// XRVSET draws the cells on a white area; XRVNET shows them as static text fields. Both
// take the same calls.
class ItemGrid : public QWidget {
    Q_OBJECT
  public:
    enum class Style { Drawn, Labels };

    static constexpr int kAreaWidth = 670;
    static constexpr int kAreaHeight = 200;
    static constexpr int kRowsPerColumn = 8;

    ItemGrid(Style style, int columnWidth, QWidget* parent = nullptr);

    static Style styleFor(const Edition& edition) {
        return isNet(edition) ? Style::Labels : Style::Drawn;
    }
    // Top-left corner of cell i.
    static QPoint cellOrigin(int index, int columnWidth);

    void setColumnWidth(int columnWidth);
    void setCells(const QStringList& cells);
    const QStringList& cells() const { return cells_; }
    int columnWidth() const { return columnWidth_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeLabels();

    Style style_;
    int columnWidth_;
    QStringList cells_;
    std::vector<QLabel*> labels_;
};

}  // namespace xrv::gui
