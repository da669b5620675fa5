#include "cli/stop_watch.h"

#include "platform/stop_signal.h"

#ifdef _WIN32
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace xrv::cli {

StopWatch::StopWatch(std::function<void()> onStop) {
    const std::intptr_t source = platform::watchStopSignal();
    if (source == -1) return;
    auto fire = [onStop = std::move(onStop)] {
        platform::takeStopSignal();
        onStop();
    };
#ifdef _WIN32
    auto* notifier = new QWinEventNotifier(reinterpret_cast<Qt::HANDLE>(source));
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, fire);
#else
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(source), QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, fire);
#endif
    notifier_ = notifier;
}

StopWatch::~StopWatch() {
    delete notifier_;
}

}  // namespace xrv::cli
