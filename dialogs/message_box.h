#pragma once

#include <QMessageBox>
#include <QPointer>

namespace xrv::gui {

// The width a window needs for `caption` to stand whole in its title bar.
int titleBarWidth(const QWidget& window, const QString& caption);

// A message box sized from its text and wide enough for its caption in the title bar. The
// caption's room is a spacer in the box's own layout, so QMessageBox's sizing (which runs again
// on every layout request) takes both into account. (Pinning the text label's width instead
// makes QMessageBox size itself from the pin and cut the text.)
class MessageBox : public QMessageBox {
  public:
    MessageBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
               QWidget* owner);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<QLayout> roomedLayout_;  // the layout that holds the caption's spacer
};

}  // namespace xrv::gui
