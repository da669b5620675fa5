#pragma once

#include <QMessageBox>

namespace xrv::gui {

// A message box sized from its text, then widened when its caption would not fit the title
// bar. (Pinning the text label's width instead makes QMessageBox size itself from the pin and
// cut the text.)
class MessageBox : public QMessageBox {
  public:
    MessageBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
               QWidget* owner);

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace xrv::gui
