#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>

#include "core/notifier.h"

namespace xrv::gui {

// Message boxes of the window programs. A box raised while another box (or a question) is
// open waits in a queue and is shown when that one closes, so replies that arrive during a
// nested event loop never stack boxes on top of each other.
class GuiNotifier : public Notifier {
  public:
    explicit GuiNotifier(QString programName) : programName_(std::move(programName)) {}

    // The owner of a box when no modal dialog is active.
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    void show(const BoxStyle& style, std::string_view text) override;
    bool ask(std::string_view caption, std::string_view text) override;

    std::size_t waiting() const { return queue_.size(); }

  private:
    struct Pending {
        QString caption;
        BoxIcon icon;
        BoxSound sound;
        QString text;
    };

    QWidget* owner() const;
    void drain();

    QString programName_;
    QPointer<QWidget> mainWindow_;
    std::deque<Pending> queue_;
    bool busy_ = false;
};

}  // namespace xrv::gui
