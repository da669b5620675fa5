/*
 * Accepts incoming TCP connections, turns away those that may not be served and gives each of the
 * others a ListenUnit in a free slot. New connections and sockets recovered after an accept error
 * both go through admit, so the same checks apply to them. A unit hands its result to
 * unitFinished, which passes it on to the events and frees the slot on a later turn of the event
 * loop.
 */
#include "cli/listen_server.h"

#include <QTcpSocket>
#include <QTimer>

#include "links/tcp_common.h"
#include "platform/listen_backlog.h"

namespace xrv::cli {

namespace {

QString peerName(const QTcpSocket& socket) {
    return QString("%1:%2").arg(peerAddressText(socket.peerAddress())).arg(socket.peerPort());
}

}  // namespace

ListenServer::ListenServer(const ListenJob& job, const Edition& edition, PeerFilter filter,
                           int maxUnits, Events events)
    : job_(job),
      edition_(edition),
      filter_(std::move(filter)),
      maxUnits_(maxUnits),
      events_(std::move(events)) {
    server_.setListenBacklogSize(platform::maxListenBacklog());
    QObject::connect(&server_, &QTcpServer::newConnection, &context_,
                     [this] { onNewConnection(); });
    QObject::connect(&server_, &QTcpServer::acceptError, &context_, [this] { onAcceptError(); });
}

ListenServer::~ListenServer() {
    server_.close();
    // The sockets are children of server_, and a unit's destructor still uses its socket, so the
    // units must go while server_ exists.
    for (auto& unit : slots_) unit.reset();
}

bool ListenServer::listen(const QHostAddress& address, quint16 port, QString& error) {
    if (server_.listen(address, port)) return true;
    error = server_.errorString();
    return false;
}

int ListenServer::underWay() const {
    int n = 0;
    // A unit that has reported can keep its slot until the event loop removes it, so it no longer
    // counts.
    for (const auto& unit : slots_) n += unit != nullptr && !unit->reported();
    return n;
}

void ListenServer::interrupt() {
    // Closed first, so that no new unit comes in while the others are ended.
    server_.close();
    for (auto& unit : slots_) {
        if (unit) unit->interrupt();
    }
}

void ListenServer::onNewConnection() {
    while (server_.hasPendingConnections()) admit(server_.nextPendingConnection());
}

void ListenServer::admit(QTcpSocket* socket) {
    QString refusal;
    // The search starts at 1 because slot 0 stays empty; with no free slot it ends at
    // slots_.size(), which the last test below refuses.
    std::size_t slot = 1;
    while (slot < slots_.size() && slots_[slot]) ++slot;
    if (!filter_.admits(socket->peerAddress())) {
        refusal = "not on --allow";
    } else if (job_.mode == ListenJob::Mode::Push &&
               job_.pushImageFor(socket->peerAddress()) == nullptr) {
        refusal = "not in --push-map (no --push for other units)";
    } else if (maxUnits_ > 0 && arrived_ >= maxUnits_) {
        refusal = QString("--once %1 units have already dialled in").arg(maxUnits_);
    } else if (slot >= slots_.size()) {
        refusal = QString("all %1 slots are in use").arg(kPeerSlots - 1);
    }
    if (!refusal.isEmpty()) {
        events_.refused("refused " + peerName(*socket) + ": " + refusal);
        socket->abort();
        socket->deleteLater();
        return;
    }
    // The unit is in its slot before begin runs, because begin can report at once and unitFinished
    // finds the unit by its slot. arrived_ grows only here, so refused peers do not use up the
    // limit.
    slots_[slot] = std::make_unique<ListenUnit>(
        socket, ++arrived_, job_, edition_,
        [this](ListenUnit& unit, const UnitReport& report) { unitFinished(unit, report); });
    ListenUnit& unit = *slots_[slot];
    events_.connected(unit.name());
    unit.begin();
}

void ListenServer::onAcceptError() {
    const std::optional<int> failed =
        recovery_.recover(server_, [this](QTcpSocket* socket) {
            socket->setParent(&server_);
            admit(socket);
        });
    if (failed) {
        events_.refused(QString("accepting a connection failed (system error %1)").arg(*failed));
    }
}

void ListenServer::unitFinished(ListenUnit& unit, const UnitReport& report) {
    events_.finished(unit.name(), report);
    // The unit is still on the call stack: it goes once control is back in the event loop.
    for (std::size_t slot = 1; slot < slots_.size(); ++slot) {
        if (slots_[slot].get() != &unit) continue;
        // The slot is checked again when the call runs and cleared only if it still holds this
        // unit.
        QTimer::singleShot(0, &context_, [this, slot, &unit] {
            if (slots_[slot].get() == &unit) slots_[slot].reset();
        });
    }
}

}  // namespace xrv::cli
