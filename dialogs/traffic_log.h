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
    void onEvent(std::string_view peer, const Message& event) override;

  signals:
    // Lines were added to the store (or it was emptied); a window gathers them at its own pace.
    void changed();

  private:
    // A line's kind as the file holds it ("送信") and as the window shows it.
    struct Kind {
        std::string saved, shown;
    };
    static Kind kind(const char* text);
    void add(const Kind& kind, std::string_view peer, std::string_view text,
             std::string_view shown);

    Session& session_;
    const Kind sent_ = kind(QT_TRANSLATE_NOOP("TrafficLog", "送信"));
    const Kind received_ = kind(QT_TRANSLATE_NOOP("TrafficLog", "受信"));
    const Kind notice_ = kind(QT_TRANSLATE_NOOP("TrafficLog", "通知"));
    RotatingLog file_;
    TrafficStore store_;
};

}  // namespace xrv::gui
