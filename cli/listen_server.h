#pragma once

#include <QObject>
#include <QTcpServer>
#include <array>
#include <functional>
#include <memory>

#include "cli/listen_unit.h"
#include "links/accept_recovery.h"
#include "links/tcp_server_link.h"

namespace xrv::cli {

// Accepts the switchers that dial in as XRVNET's server does (slot 0 reserved, so at most 96
// at a time; the allow-list of "allowed_peers") and serves each with a ListenUnit of its own.
class ListenServer {
  public:
    struct Events {
        std::function<void(const QString& unitName)> connected;
        std::function<void(const QString& unitName, const UnitReport& report)> finished;
        std::function<void(const QString& text)> refused;  // a peer turned away, or an accept
    };

    // `maxUnits`: accept no more than that many in all (0: no limit).
    ListenServer(const ListenJob& job, const Edition& edition, PeerFilter filter, int maxUnits,
                 Events events);
    ~ListenServer();

    bool listen(const QHostAddress& address, quint16 port, QString& error);
    quint16 port() const { return server_.serverPort(); }
    int underWay() const;
    // Every unit under way is reported as interrupted.
    void interrupt();

  private:
    void onNewConnection();
    void admit(QTcpSocket* socket);
    void onAcceptError();
    void unitFinished(ListenUnit& unit, const UnitReport& report);

    const ListenJob& job_;
    const Edition& edition_;
    PeerFilter filter_;
    int maxUnits_;
    Events events_;
    QObject context_;  // for deferred deletion
    QTcpServer server_;
    AcceptRecovery recovery_;
    std::array<std::unique_ptr<ListenUnit>, kPeerSlots> slots_;
    int arrived_ = 0;
};

}  // namespace xrv::cli
