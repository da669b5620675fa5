#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <memory>

#include "line_session.h"
#include "options.h"

namespace xrvsim {

class SimLog;

// Writes one ready line to stdout and flushes, so a test can wait for it.
void announce(const QString& line);

// TCP server: every accepted connection talks to the bus.
class TcpListener : public QObject {
    Q_OBJECT
  public:
    TcpListener(Bus& bus, const Pacing& pacing, SimLog& log, QObject* parent = nullptr);
    bool listen(const HostPort& where, QString& error);

  private:
    void accept();

    QTcpServer server_;
    Bus& bus_;
    Pacing pacing_;
    SimLog& log_;
};

// One switcher that connects out to an XRVNET server, retrying until it gets through once;
// from the local address `from` when one is given.
class Dialer : public QObject {
    Q_OBJECT
  public:
    Dialer(std::unique_ptr<Bus> bus, int unitNumber, const HostPort& server, const QString& from,
           const Pacing& pacing, SimLog& log, QObject* parent = nullptr);
    // False with `error` set when the local address cannot be taken.
    bool start(QString& error);

  private:
    bool dial(QString& error);

    std::unique_ptr<Bus> bus_;
    int unitNumber_;
    HostPort server_;
    QHostAddress from_;
    Pacing pacing_;
    SimLog& log_;
    QTimer retry_;
    bool connectedOnce_ = false;
};

}  // namespace xrvsim
