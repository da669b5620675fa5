#pragma once

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTime>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "links/accept_recovery.h"
#include "links/answer_channel.h"

namespace xrv {

// Slot 0 is reserved, so at most 96 peers are connected at a time.
inline constexpr int kPeerSlots = 97;

struct PeerEntry {
    int slot;         // 1..96
    QString address;  // dotted decimal
    quint16 port = 0;
    QTime arrived;        // local time of the accept
    QTime lastActivity;   // local time of the last line to or from it
    QString outcome;      // of the last run of its own; empty before one
    quint64 arrival = 0;  // counts the accepts from 1: tells a unit from a later one in its slot
};

// "#3 192.0.2.10:50321": a unit as the traffic log and the status line name it.
QString peerEntryText(const PeerEntry& peer);

// The addresses a peer may connect from (INI "allowed_peers", separated by commas). An empty
// text admits every peer; a text that names nothing valid admits none.
class PeerFilter {
  public:
    static PeerFilter fromText(const QString& text);
    bool admits(const QHostAddress& address) const;

  private:
    bool restricted_ = false;
    std::vector<QHostAddress> allowed_;
};

// The address a server listens on by INI "bind_address": empty is any address; otherwise a
// numeric IPv4 address, or a name whose first IPv4 address is one of this machine's. Anything
// else has none.
std::optional<QHostAddress> resolveBindAddress(const QString& text);

// XRVNET's server mode: switchers connect to it and the operator chooses which one receives the
// commands. Peers are accepted whenever the server listens.
class TcpServerLink : public QObject {
    Q_OBJECT
  public:
    explicit TcpServerLink(Session& session, QObject* parent = nullptr);
    ~TcpServerLink() override;

    // INI "bind_address" and "allowed_peers"; taken at the next start. The bind address is
    // empty for any address, else a numeric IPv4 address or a name of this machine: anything
    // else is refused at the start, never taken as any address.
    void setBindAddress(const QString& text) { bindAddress_ = text; }
    void setPeerFilter(PeerFilter filter) { filter_ = std::move(filter); }

    // Listens on the port of session.work.tcpPort; true when listening (also when it already was).
    bool startServer();
    void stopServer();
    bool listening() const;
    quint16 serverPort() const;
    // "0.0.0.0:10001" while listening; empty otherwise.
    QString listenText() const;

    // Exactly the slots in use, in slot order: row k of the client list is peers()[k].
    std::vector<PeerEntry> peers() const;
    bool peerConnected() const;
    // Every slot holds a unit: the next one to dial in is refused.
    bool full() const { return firstFreeSlot() < 0; }
    // Peers turned away (no free slot, or not allowed) since the server last started.
    int refusedCount() const { return refused_; }
    // "接続 96台（満杯）　拒否 3件": the units in, whether every slot is taken, and the refused.
    QString occupancyText() const;

    int destinationPeer() const { return destination_; }
    QString destinationAddress() const;
    // The destination that hung up, as peerText named it; empty once another was chosen or
    // the server stopped.
    const QString& lostDestination() const { return lostDestination_; }
    // The unit in `slot` as peerEntryText names it; empty for a slot not in use.
    QString peerText(int slot) const;
    // The peer that receives the commands; false (nothing changed) for a slot not in use.
    bool chooseDestination(int slot);
    // A double click on row `row` of the client list.
    bool choosePeerAtRow(int row);

    bool sendTcp(std::string_view line);
    AnswerWait awaitAnswer(int boundMs, const AnswerFilter& answers);

    // A run of the unit's own, beside the destination: while a unit is tapped, what it sends
    // goes to `received` (never shown as unrequested data, never to an answer wait, never to
    // the traffic log: the tap logs its lines), and `closed` is told when it hangs up, before
    // its slot is freed.
    struct PeerTap {
        std::function<void(std::string_view bytes)> received;
        std::function<void()> closed;
    };
    bool tapPeer(int slot, PeerTap tap);
    // With `answerDue`, the run ended with a command unanswered: the unit's next receive within
    // the reply bound is its late answer, logged but never shown as a box.
    void untapPeer(int slot, bool answerDue = false);
    // One line to the unit in `slot`; false when it is not connected.
    bool sendToPeer(int slot, std::string_view line);
    // The outcome of the last run of the unit that arrived as `arrival` (PeerEntry::arrival),
    // while it is still connected.
    void setPeerOutcome(quint64 arrival, const QString& outcome);

    // While the server dialog is open, data that no command waits for is shown as a box;
    // otherwise it is dropped.
    void setUnrequestedDataShown(bool shown) { unrequestedShown_ = shown; }

  signals:
    void peersChanged();
    void destinationChanged();

  private:
    struct Slot {
        bool inUse = false;
        QTcpSocket* socket = nullptr;
        std::unique_ptr<AnswerChannel> channel;
        QString address = QStringLiteral(" ");
        quint16 port = 0;
        QTime arrived;
        QTime lastActivity;
        QString outcome;
        quint64 arrival = 0;
        std::optional<PeerTap> tap;
        std::optional<QDeadlineTimer> lateAnswerDue;
    };

    void resetTable();
    void onNewConnection();
    void onAcceptError();
    void admit(QTcpSocket* socket);
    void refuse(QTcpSocket* socket, MessageTemplate event);
    void onPeerReadyRead(QTcpSocket* socket);
    void onPeerClosed(QTcpSocket* socket);
    int slotOf(const QTcpSocket* socket) const;
    int firstFreeSlot() const;
    void freeSlot(int slot);
    // Data that no answer wait takes: shown while the dialog asks for it (not during a run),
    // dropped otherwise.
    void takeUnrequested(QTcpSocket* socket);
    void tellPeerTraffic(int slot, std::string_view line);
    void tellPeerEvent(int slot, const Message& event);
    PeerEntry entryOf(int slot) const;
    void showSocketBox(const Message& text);

    Session& session_;
    QTcpServer* server_ = nullptr;
    QString bindAddress_;
    PeerFilter filter_;
    std::array<Slot, kPeerSlots> table_;
    int destination_ = -1;
    QString lostDestination_;
    quint64 arrivals_ = 0;
    bool unrequestedShown_ = false;
    AcceptRecovery recovery_;
    // Accepts fail for want of descriptors; its box has been shown.
    bool acceptFailing_ = false;
    int refused_ = 0;
};

}  // namespace xrv
