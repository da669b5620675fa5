#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/notifier.h"

namespace xrv::gui {

// Message boxes of the window programs. A box is shown from the event loop, never inside the
// call that raised it, so a link handling replies goes on handling them (an error reply still
// stops a run) while the box is open. Boxes wait in a queue and are shown one at a time; a box
// equal to one showing or waiting is not queued again, so whatever a peer sends, the queue
// stays as small as the set of texts. A box that a reply or a link raises is also not shown
// again within ten seconds of the operator dismissing the same one, so a peer that keeps
// talking cannot take the window away. A run's own warnings are shown at once (showNow).
class GuiNotifier : public Notifier {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kHoldBack{10};

    explicit GuiNotifier(QString programName) : programName_(std::move(programName)) {}

    // Tests give the time they want instead of waiting for it.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The owner of a box when no modal dialog is active.
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

    void show(const BoxStyle& style, const Message& text) override;
    void showFromLink(const BoxStyle& style, const Message& text) override;
    void showNow(const BoxStyle& style, const Message& text) override;
    bool ask(std::string_view caption, const Message& text) override;

    std::size_t waiting() const { return queue_.size(); }

  private:
    struct Pending {
        QString caption;
        BoxIcon icon;
        BoxSound sound;
        QString text;
        bool sameBox(const Pending& other) const {
            return caption == other.caption && text == other.text;
        }
    };

    struct Dismissed {
        Pending box;
        std::chrono::steady_clock::time_point at;
    };

    QWidget* owner() const;
    void enqueue(Pending box);
    bool alreadyThere(const Pending& box) const;
    bool dismissedLately(const Pending& box);
    void exec(const Pending& box);
    void scheduleDrain();
    void drain();

    QString programName_;
    QPointer<QWidget> mainWindow_;
    std::deque<Pending> queue_;
    std::optional<Pending> showing_;  // the queued box on screen now
    std::vector<Dismissed> dismissed_;  // within the hold-back, oldest first
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    bool busy_ = false;
    bool scheduled_ = false;
    QObject context_;  // cancels a scheduled drain when the notifier goes
};

}  // namespace xrv::gui
