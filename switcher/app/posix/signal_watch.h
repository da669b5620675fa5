#pragma once

#include <QObject>

class QSocketNotifier;

namespace xrvsim {

// Turns SIGINT and SIGTERM into a clean quit of the event loop (self-pipe).
class SignalWatch : public QObject {
    Q_OBJECT
  public:
    explicit SignalWatch(QObject* parent = nullptr);
    bool install();

  signals:
    void stopRequested(int signal);

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace xrvsim
