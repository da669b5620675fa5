#pragma once

#include <QObject>
#include <QString>

#include "core/rotating_log.h"
#include "core/session.h"
#include "core/traffic_store.h"

namespace xrv::gui {

// The traffic log of a window program, kept from start-up whether or not a window shows it:
// every line in and out, each with its time in milliseconds, its direction and its link or peer,
// the password number masked, and the link's own events; bounded as its store is. With --log
// the same lines also go to a file, which rotates at its size.
class TrafficLog : public QObject, public TrafficObserver {
    Q_OBJECT
  public:
    explicit TrafficLog(Session& session, QObject* parent = nullptr);
    ~TrafficLog() override;

    // Every line from now on also goes to `path`; false with `error` set when it cannot.
    bool openFile(const QString& path, QString& error);

    const TrafficStore& store() const { return store_; }
    void clear();
    // Writes the lines held, one a line; false when the file cannot be written.
    bool save(const QString& path) const;

    void onLine(TrafficDirection direction, std::string_view peer, std::string_view line) override;
    void onEvent(std::string_view peer, std::string_view what) override;

  signals:
    // Lines were added to the store (or it was emptied); a window gathers them at its own pace.
    void changed();

  private:
    void add(std::string_view kind, std::string_view peer, std::string_view text);

    Session& session_;
    RotatingLog file_;
    TrafficStore store_;
};

}  // namespace xrv::gui
