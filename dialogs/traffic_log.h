#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <deque>

#include "core/session.h"

namespace xrv::gui {

// The traffic log of a window program: the last lines in and out, each with its time in
// milliseconds, its direction and its link or peer, the password number masked; and, with
// --log, the same lines in a file. It listens on the session only while a window shows it or
// the file is open.
class TrafficLog : public QObject, public TrafficObserver {
    Q_OBJECT
  public:
    static constexpr std::size_t kLineLimit = 20000;

    explicit TrafficLog(Session& session, QObject* parent = nullptr);
    ~TrafficLog() override;

    // Every line from now on also goes to `path`; false with `error` set when it cannot.
    bool openFile(const QString& path, QString& error);
    // A window shows the log, or no longer does.
    void setShown(bool shown);

    const std::deque<QString>& lines() const { return lines_; }
    void clear();
    // Writes the lines held, one a line; false when the file cannot be written.
    bool save(const QString& path) const;
    // How many lines were formatted since start.
    long long formattedCount() const { return formatted_; }

    void onLine(TrafficDirection direction, std::string_view peer, std::string_view line) override;
    void onEvent(std::string_view peer, std::string_view text) override;

  signals:
    void lineAdded(const QString& line);

  private:
    void listen();
    void keep(const QString& shown);

    Session& session_;
    QFile file_;
    std::deque<QString> lines_;
    long long formatted_ = 0;
    bool shown_ = false;
};

}  // namespace xrv::gui
