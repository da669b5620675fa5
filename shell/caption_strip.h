#pragma once

#include <QString>
#include <QWidget>

namespace xrv::shell {

// The strip under an image-only toolbar where the caption of the button under the pointer is
// drawn, in black on the window's background; each caption replaces the one before.
class CaptionStrip : public QWidget {
  public:
    CaptionStrip(const QString& blank, QWidget* parent);
    void show(const QString& caption);
    const QString& caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
};

}  // namespace xrv::shell
