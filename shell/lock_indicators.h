#pragma once

#include <QLabel>
#include <QStatusBar>
#include <functional>
#include <optional>
#include <vector>

#include "platform/lock_keys.h"

namespace xrv::shell {

// The kana, caps lock, num lock and scroll lock panes of a status bar, each as wide as its
// text. A pane shows its text while its lock is on and stays blank while it is off or while
// the window system does not tell.
class LockIndicators {
  public:
    using Query = std::function<std::optional<bool>(platform::LockKey)>;

    LockIndicators(QStatusBar* bar, Query query = platform::lockKeyOn);
    void refresh();
    const std::vector<QLabel*>& panes() const { return panes_; }

  private:
    Query query_;
    std::vector<QLabel*> panes_;
};

}  // namespace xrv::shell
