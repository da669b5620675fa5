#pragma once

#include <QObject>
#include <QString>

#include "line_session.h"

namespace xrvsim {

class SimLog;

// A pseudo-terminal the simulator creates; its slave side stays open here so the terminal
// survives its peers opening and closing it.
class PtyEndpoint : public QObject {
    Q_OBJECT
  public:
    PtyEndpoint(Bus& bus, const Pacing& pacing, SimLog& log, QObject* parent = nullptr);
    ~PtyEndpoint() override;
    bool open(const QString& linkPath, QString& error);
    QString devicePath() const { return devicePath_; }

  private:
    Bus& bus_;
    Pacing pacing_;
    SimLog& log_;
    int slaveFd_ = -1;
    QString devicePath_;
    QString linkPath_;
};

// An existing serial device. Its peer going away (end of file, I/O error) ends the program.
class TtyEndpoint : public QObject {
    Q_OBJECT
  public:
    TtyEndpoint(Bus& bus, const Pacing& pacing, SimLog& log, QObject* parent = nullptr);
    bool open(const QString& path, int baud, QString& error);

  signals:
    void lost();

  private:
    Bus& bus_;
    Pacing pacing_;
    SimLog& log_;
};

}  // namespace xrvsim
