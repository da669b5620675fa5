#pragma once

#include <QWidget>

#include "catalogue/status.h"

namespace xrv::gui {

// The status monitor's drawing area: paints the catalogue's picture as it stands. A new
// picture repaints only the squares and texts that differ from the one shown, so an XRV-C's
// 1024 squares cost nothing on a tick where one crosspoint moved.
class StatusView : public QWidget {
    Q_OBJECT
  public:
    explicit StatusView(QWidget* parent = nullptr);

    void showPicture(StatusPicture picture);
    const StatusPicture& picture() const { return picture_; }
    // A text of the picture as drawn: the headings in the chosen language.
    static QString shown(const StatusText& text);
    // Where a text of the picture is drawn.
    QRect textRect(const StatusText& text) const;

    QSize sizeHint() const override { return minimumSize(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void makeRoomForHeadings(StatusPicture& picture) const;
    QSize extent(const StatusPicture& picture) const;

    StatusPicture picture_;
};

}  // namespace xrv::gui
