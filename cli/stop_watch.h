#pragma once

#include <QObject>
#include <functional>

namespace xrv::cli {

// Calls `onStop` on the event loop when the process is asked to stop (SIGINT, SIGTERM; Ctrl+C
// on Windows), instead of the process ending wherever it stands.
class StopWatch {
  public:
    explicit StopWatch(std::function<void()> onStop);
    ~StopWatch();
    bool installed() const { return notifier_ != nullptr; }

  private:
    QObject* notifier_ = nullptr;
};

}  // namespace xrv::cli
