/*
 * Accepts TCP connections, keeps each admitted one in a numbered slot and lets one slot be the
 * destination for commands. A new socket must pass the peer filter and find a free slot; its bytes
 * then go to a tap, a reply-paced run, a waiting answer channel or the unrequested-data report.
 * session.work.tcpConnected tells whether a destination is chosen, not whether peers are there. A
 * peer can close while a box is open, so code that may show one looks the slot up again by socket.
 * freeSlot leaves emitting peersChanged to its callers.
 */
#include "links/tcp_server_link.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/reply_handler.h"
#include "core/send_path.h"
#include "links/tcp_common.h"
#include "platform/listen_backlog.h"

namespace xrv {

namespace {

// These errors lie in the address or port itself, so startServer names what it tried; other errors
// get the listen box with their code.
bool isBindFailure(QAbstractSocket::SocketError error) {
    return error == QAbstractSocket::AddressInUseError ||
           error == QAbstractSocket::SocketAddressNotAvailableError ||
           error == QAbstractSocket::SocketAccessError;
}

// Letters, digits and inner hyphens in labels of up to 63, as a resolver takes a name. A last
// label of digits alone is a mistyped address, so it is never sent to a name server.
bool isHostName(const QString& text) {
    if (text.size() > 253) return false;
    const QStringList labels = text.split(u'.');
    for (const QString& label : labels) {
        // The empty-label test also catches doubled, leading and trailing dots: "unit..lan" splits
        // into "unit", "" and "lan" and is refused.
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') ||
            label.endsWith(u'-')) {
            return false;
        }
        for (const QChar c : label) {
            // The ASCII test is needed because isLetterOrNumber also accepts letters and digits of
            // other scripts.
            if (c.unicode() >= 128 || !(c.isLetterOrNumber() || c == u'-')) return false;
        }
    }
    return std::any_of(labels.last().cbegin(), labels.last().cend(),
                       [](QChar c) { return !c.isDigit(); });
}

}  // namespace

// An empty text means every interface. A numeric address must be IPv4 but is not compared with
// this computer's interfaces, so a foreign one fails later in listen(). A name lookup blocks the
// calling thread until it ends, and its first IPv4 result must belong to a local interface.
std::optional<QHostAddress> resolveBindAddress(const QString& text) {
    if (text.isEmpty()) return QHostAddress(QHostAddress::Any);
    const QHostAddress numeric(text);
    if (!numeric.isNull()) {
        if (numeric.protocol() != QAbstractSocket::IPv4Protocol) return std::nullopt;
        return numeric;
    }
    if (!isHostName(text)) return std::nullopt;
    const QList<QHostAddress> found = QHostInfo::fromName(text).addresses();
    const auto first = std::find_if(found.cbegin(), found.cend(), [](const QHostAddress& a) {
        return a.protocol() == QAbstractSocket::IPv4Protocol;
    });
    if (first == found.cend() || !QNetworkInterface::allAddresses().contains(*first)) {
        return std::nullopt;
    }
    return *first;
}

// An entry that is not an address still turns the restriction on, so a mistyped list shuts peers
// out instead of letting everyone in: "xyz" alone admits nobody, while an empty text or " , "
// leaves the filter open.
PeerFilter PeerFilter::fromText(const QString& text) {
    PeerFilter filter;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString entry = part.trimmed();
        if (entry.isEmpty()) continue;
        filter.restricted_ = true;
        const QHostAddress address(entry);
        if (!address.isNull()) filter.allowed_.push_back(address);
    }
    return filter;
}

bool PeerFilter::admits(const QHostAddress& address) const {
    if (!restricted_) return true;
    for (const QHostAddress& allowed : allowed_) {
        // A listener on every interface can report an IPv4 peer as IPv4-mapped IPv6, which a plain
        // comparison would not match with a listed IPv4 address.
        if (sameHost(allowed, address)) return true;
    }
    return false;
}

TcpServerLink::TcpServerLink(Session& session, QObject* parent)
    : QObject(parent), session_(session) {
    resetTable();
}

TcpServerLink::~TcpServerLink() {
    // Peer sockets are children of this object, so they outlive table_, which goes first. Cutting
    // their signals keeps the handlers from looking into a destroyed table.
    for (int slot = 1; slot < kPeerSlots; ++slot) {
        if (table_[slot].socket != nullptr) table_[slot].socket->disconnect(this);
    }
}

void TcpServerLink::resetTable() {
    for (Slot& slot : table_) slot = Slot{};
    table_[0].inUse = true;  // reserved, never a peer
}

void TcpServerLink::showSocketBox(const Message& text) {
    session_.notifier.show(boxes::kNetSocket, text);
}

bool TcpServerLink::listening() const {
    return server_ != nullptr && server_->isListening();
}

quint16 TcpServerLink::serverPort() const {
    return listening() ? server_->serverPort() : 0;
}

QString TcpServerLink::listenText() const {
    if (!listening()) return {};
    return peerAddressText(server_->serverAddress()) + QLatin1Char(':') +
           QString::number(server_->serverPort());
}

// While already listening this returns true and ignores a changed port or address; those take
// effect after stopServer. server_ is set only once listen() has succeeded, so after a failure
// listening() stays false and a new start can be made.
bool TcpServerLink::startServer() {
    if (listening()) return true;
    const int port = leadingPort(session_.work.tcpPort);
    // A port out of range skips the address lookup, which could block for nothing.
    const std::optional<QHostAddress> address =
        validPort(port) ? resolveBindAddress(bindAddress_) : std::nullopt;
    // The address and port it tried, and why they would not do.
    const auto bindFailed = [&](const Message& reason) {
        const QString tried = bindAddress_.isEmpty() ? QStringLiteral("0.0.0.0") : bindAddress_;
        const std::string where = (tried + QLatin1Char(':')).toStdString() + session_.work.tcpPort;
        showSocketBox(Message::joined({kNetBindFailed, Message::joined({where, reason}, ": ")}));
    };
    if (!validPort(port)) {
        bindFailed(XRV_MESSAGE("Messages", "ポート番号は 1 から 65535 までです"));
        return false;
    }
    if (!address) {
        bindFailed(XRV_MESSAGE("Messages", "このコンピューターの IPv4 アドレスではありません"));
        return false;
    }
    auto* server = new QTcpServer(this);
    // The programs asked for 5, the most their socket library allowed; the system's own maximum
    // stands in for it, so that switchers dialling in together are not kept waiting by a full
    // queue.
    server->setListenBacklogSize(platform::maxListenBacklog());
    connect(server, &QTcpServer::newConnection, this, &TcpServerLink::onNewConnection);
    connect(server, &QTcpServer::acceptError, this, &TcpServerLink::onAcceptError);
    if (!server->listen(*address, static_cast<quint16>(port))) {
        const QAbstractSocket::SocketError error = server->serverError();
        const QString reason = server->errorString();
        delete server;  // forgotten, so the next start tries afresh
        if (isBindFailure(error)) {
            bindFailed(reason.toStdString());
        } else {
            showSocketBox(withCode(kNetListenFailed, error));
        }
        return false;
    }
    server_ = server;
    refused_ = 0;
    acceptFailing_ = false;
    tellLinkEvent(session_, listenText().toStdString(), XRV_MESSAGE("TrafficLog", "待ち受け開始"));
    return true;
}

void TcpServerLink::stopServer() {
    if (server_ != nullptr) {
        // Told before close(), because listenText is empty once the server no longer listens.
        tellLinkEvent(session_, listenText().toStdString(),
                      XRV_MESSAGE("TrafficLog", "待ち受け停止"));
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    destination_ = -1;  // stopped by the operator: no unit hung up on it
    lostDestination_.clear();
    for (int slot = 1; slot < kPeerSlots; ++slot) {
        if (table_[slot].inUse) freeSlot(slot);
    }
    resetTable();
    session_.work.tcpConnected = 0;
    emit peersChanged();
    emit destinationChanged();
}

// recover may hand connections to admit, and an empty result means there is nothing to report.
// Each reported failure is logged, but the box comes once until admit clears acceptFailing_, which
// it does even for a connection it then refuses.
void TcpServerLink::onAcceptError() {
    const std::optional<int> failed =
        recovery_.recover(*server_, [this](QTcpSocket* socket) { admit(socket); });
    if (!failed) return;
    tellLinkEvent(session_, listenText().toStdString(),
                  Message(XRV_MESSAGE("TrafficLog", "accept 失敗 [%1]"), {std::to_string(*failed)}));
    // One box while the failures last, however many connections they cost.
    if (acceptFailing_) return;
    acceptFailing_ = true;
    session_.notifier.showFromLink(boxes::kNetSocket,
                                   withCode(kNetAcceptFailed, *failed));
}

void TcpServerLink::onNewConnection() {
    // One signal can stand for several queued connections, hence the loop. server_ is tested on
    // each pass because admit emits peersChanged, and a receiver that stops the server sets it to
    // null.
    while (server_ != nullptr && server_->hasPendingConnections()) {
        admit(server_->nextPendingConnection());
    }
}

void TcpServerLink::refuse(QTcpSocket* socket, MessageTemplate event) {
    ++refused_;
    // The peer's text is built before abort(), which clears the socket's peer address and port.
    const QString peer = peerAddressText(socket->peerAddress()) + QLatin1Char(':') +
                         QString::number(socket->peerPort());
    tellLinkEvent(session_, peer.toStdString(), event);
    socket->abort();
    socket->deleteLater();
    emit peersChanged();
}

void TcpServerLink::admit(QTcpSocket* socket) {
    acceptFailing_ = false;  // a descriptor was there for it
    const int slot = firstFreeSlot();
    // The filter is asked before the table's state matters, so a peer that is not listed is logged
    // as such even when the table is full.
    if (!filter_.admits(socket->peerAddress())) {
        refuse(socket, XRV_MESSAGE("TrafficLog", "拒否（allowed_peers にない）"));
        return;
    }
    if (slot < 0) {
        refuse(socket, XRV_MESSAGE("TrafficLog", "拒否（満杯）"));
        return;
    }
    // The socket arrives as a child of the server; as a child of this link it is no longer deleted
    // along with that server.
    socket->setParent(this);
    Slot& entry = table_[slot];
    entry.inUse = true;
    entry.socket = socket;
    entry.channel = std::make_unique<AnswerChannel>(
        socket, static_cast<std::size_t>(session_.edition.tcpLineBufferSize));
    entry.address = peerAddressText(socket->peerAddress());
    entry.port = socket->peerPort();
    entry.arrived = QTime::currentTime();
    entry.lastActivity = entry.arrived;
    // Slots are reused but this number keeps rising, so it identifies one connection for
    // setPeerOutcome.
    entry.arrival = ++arrivals_;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onPeerReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onPeerClosed(socket); });
    tellPeerEvent(slot, Message(XRV_MESSAGE("TrafficLog", "着信（スロット %1）"), {std::to_string(slot)}));
    emit peersChanged();
    // Bytes that came with the connection would otherwise wait for the next receive.
    if (socket->bytesAvailable() > 0) onPeerReadyRead(socket);
}

// Gives -1 once the slot has been freed, which is how handlers notice that a socket is no longer a
// peer.
int TcpServerLink::slotOf(const QTcpSocket* socket) const {
    for (int slot = 1; slot < kPeerSlots; ++slot) {
        if (table_[slot].socket == socket) return slot;
    }
    return -1;
}

int TcpServerLink::firstFreeSlot() const {
    for (int slot = 1; slot < kPeerSlots; ++slot) {
        if (!table_[slot].inUse) return slot;
    }
    return -1;
}

// The events are told before the entry is reset, since peerText is empty for a free slot. Signals
// are cut before abort(), which would otherwise emit disconnected and re-enter onPeerClosed. For
// the destination, the peer's text stays in lostDestination_ until another is chosen or the server
// stops.
void TcpServerLink::freeSlot(int slot) {
    if (destination_ == slot) {
        lostDestination_ = peerText(slot);
        tellPeerEvent(slot, XRV_MESSAGE("TrafficLog", "送信先の装置が切断しました"));
    }
    Slot& entry = table_[slot];
    tellPeerEvent(slot, Message(XRV_MESSAGE("TrafficLog", "切断（スロット %1）"), {std::to_string(slot)}));
    if (entry.socket != nullptr) {
        entry.socket->disconnect(this);
        entry.socket->abort();
        entry.socket->deleteLater();
    }
    entry = Slot{};
    // A peer that later takes this slot must never receive what was meant for this one.
    if (destination_ == slot) {
        destination_ = -1;
        session_.work.tcpConnected = 0;
        emit destinationChanged();
    }
}

void TcpServerLink::onPeerClosed(QTcpSocket* socket) {
    const int slot = slotOf(socket);
    if (slot < 0 || table_[slot].channel->waiting()) return;  // the answer wait closes it
    if (table_[slot].tap) {
        // The callback is moved out first because resetting the tap destroys it. It runs while the
        // peer still holds its slot, so peerText still answers, and an untapPeer from it finds no
        // tap and does nothing.
        const std::function<void()> closed = std::move(table_[slot].tap->closed);
        table_[slot].tap.reset();
        if (closed) closed();
    }
    freeSlot(slot);
    emit peersChanged();
}

// The order of the tests decides who gets the bytes: a tap comes first, then a reply-paced run if
// this is the destination, and unrequested data last.
void TcpServerLink::onPeerReadyRead(QTcpSocket* socket) {
    const int slot = slotOf(socket);
    if (slot < 0) return;
    table_[slot].lastActivity = QTime::currentTime();
    if (table_[slot].tap) {
        // The tap's own run logs each line it assembles: told here as well, every line would
        // stand in the traffic log twice.
        while (socket->bytesAvailable() > 0 && slotOf(socket) == slot && table_[slot].tap) {
            const QByteArray bytes = socket->read(kUnrequestedReceiveBytes);
            table_[slot].tap->received(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        return;
    }
    // A run paced by its replies takes the destination's lines as they come.
    if (session_.pacedByReplies && slot == destination_) {
        while (socket->bytesAvailable() > 0) {
            const QByteArray bytes = socket->read(kUnrequestedReceiveBytes);
            handleTcpChunk(session_, std::string_view(bytes.constData(),
                                                      static_cast<std::size_t>(bytes.size())));
            if (slotOf(socket) != slot) return;  // closed while a box was open
        }
        return;
    }
    // While an answer wait is on, the bytes are left for the channel to read.
    if (!table_[slot].channel->waiting()) takeUnrequested(socket);
}

// Any unit may send unasked, not only the destination.
void TcpServerLink::tellPeerTraffic(int slot, std::string_view line) {
    if (session_.traffic == nullptr) return;
    session_.traffic->onLine(TrafficDirection::In, peerText(slot).toStdString(), line);
}

void TcpServerLink::tellPeerEvent(int slot, const Message& event) {
    tellLinkEvent(session_, peerText(slot).toStdString(), event);
}

// Every chunk is logged, even if it is then dropped as a late answer. With lateAnswerDue running,
// "O" is swallowed and the deadline stays; a following "K\nERR" ends the late answer at the line
// end, clears the deadline and reports only "ERR". After the deadline has expired, the whole chunk
// is reported.
void TcpServerLink::takeUnrequested(QTcpSocket* socket) {
    while (socket->bytesAvailable() > 0) {
        const QByteArray bytes = socket->read(kUnrequestedReceiveBytes);
        const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const int slot = slotOf(socket);
        tellPeerTraffic(slot, data);
        std::string_view rest = data;
        std::optional<QDeadlineTimer>& late = table_[slot].lateAnswerDue;
        if (late && !late->hasExpired()) {
            // The late answer may come in pieces: everything up to its line end is it.
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos) continue;
            rest.remove_prefix(end + 1);
        }
        late.reset();
        if (rest.empty()) continue;
        reportUnrequested(session_, unrequestedShown_, rest);
        if (slotOf(socket) < 0) return;  // closed while the box was open
    }
}

PeerEntry TcpServerLink::entryOf(int slot) const {
    const Slot& entry = table_[slot];
    return {slot,          entry.address, entry.port, entry.arrived, entry.lastActivity,
            entry.outcome, entry.arrival};
}

std::vector<PeerEntry> TcpServerLink::peers() const {
    std::vector<PeerEntry> list;
    for (int slot = 1; slot < kPeerSlots; ++slot) {
        if (table_[slot].inUse) list.push_back(entryOf(slot));
    }
    return list;
}

bool TcpServerLink::peerConnected() const {
    for (int slot = 1; slot < kPeerSlots; ++slot) {
        if (table_[slot].inUse) return true;
    }
    return false;
}

QString TcpServerLink::occupancyText() const {
    QString text = QCoreApplication::translate("ServerDialog", "接続 %1台").arg(peers().size());
    if (full()) text += QCoreApplication::translate("ServerDialog", "（満杯）");
    if (refused_ > 0)
        text += QCoreApplication::translate("ServerDialog", "　拒否 %1件").arg(refused_);
    return text;
}

QString peerEntryText(const PeerEntry& peer) {
    return QStringLiteral("#%1 %2:%3").arg(peer.slot).arg(peer.address).arg(peer.port);
}

QString TcpServerLink::peerText(int slot) const {
    if (slot < 1 || slot >= kPeerSlots || !table_[slot].inUse) return {};
    return peerEntryText(entryOf(slot));
}

QString TcpServerLink::destinationAddress() const {
    if (destination_ < 1 || destination_ >= kPeerSlots) return {};
    return table_[destination_].address;
}

// Sets tcpConnected to 1 here, not on arrival: connected peers alone do not make the session count
// as connected.
bool TcpServerLink::chooseDestination(int slot) {
    if (slot < 1 || slot >= kPeerSlots || !table_[slot].inUse) return false;
    destination_ = slot;
    lostDestination_.clear();
    session_.work.tcpConnected = 1;
    emit destinationChanged();
    return true;
}

// Rows count occupied slots only: with slots 2 and 5 in use, row 1 is slot 5. The row must come
// from the list as it stands now, since an arrival or a departure shifts it.
bool TcpServerLink::choosePeerAtRow(int row) {
    const std::vector<PeerEntry> list = peers();
    if (row < 0 || row >= static_cast<int>(list.size())) return false;
    return chooseDestination(list[static_cast<std::size_t>(row)].slot);
}

// Sends to the destination only. Bytes already received are cleared out first, or an old answer
// could be taken for the reply to this command. True means that the socket accepted the bytes, not
// that the peer has them.
bool TcpServerLink::sendTcp(std::string_view line) {
    if (destination_ < 1 || destination_ >= kPeerSlots) return false;
    const int slot = destination_;
    QTcpSocket* socket = table_[slot].socket;
    if (socket == nullptr || socket->state() != QAbstractSocket::ConnectedState) return false;
    // A late answer to an earlier command goes as unrequested data, before this command; a run
    // paced by its replies takes them as they come instead.
    if (!session_.pacedByReplies) {
        table_[slot].channel->collect();
        takeUnrequested(socket);
        if (slotOf(socket) != slot) return false;  // closed while a box was open
    }
    // The state is tested again because the connection may have ended while old data was
    // collected.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        freeSlot(slot);
        emit peersChanged();
        return false;
    }
    if (socket->write(line.data(), static_cast<qint64>(line.size())) < 0) return false;
    socket->flush();
    table_[slot].lastActivity = QTime::currentTime();
    return true;
}

AnswerWait TcpServerLink::awaitAnswer(int boundMs, const AnswerFilter& answers) {
    if (destination_ < 1 || destination_ >= kPeerSlots || !table_[destination_].inUse) {
        return {AnswerWait::Result::PeerGone, {}};
    }
    const int slot = destination_;
    AnswerWait answer =
        table_[slot].channel->await(boundMs, answers, [this, slot](std::string_view line) {
            tellPeerTraffic(slot, line);
            reportUnrequested(session_, unrequestedShown_, line);
        });
    // onPeerClosed leaves a slot alone while its channel waits, so a peer lost during the wait is
    // freed here.
    if (answer.result == AnswerWait::Result::PeerGone) {
        freeSlot(slot);
        emit peersChanged();
    } else if (answer.result == AnswerWait::Result::Received) {
        table_[slot].lastActivity = QTime::currentTime();
    }
    return answer;
}

// Replaces a tap already set on the slot; from then on its bytes bypass the destination and
// unrequested handling.
bool TcpServerLink::tapPeer(int slot, PeerTap tap) {
    if (slot < 1 || slot >= kPeerSlots || !table_[slot].inUse) return false;
    table_[slot].tap = std::move(tap);
    return true;
}

void TcpServerLink::untapPeer(int slot, bool answerDue) {
    if (slot < 1 || slot >= kPeerSlots || !table_[slot].tap) return;
    table_[slot].tap.reset();
    // An answer still on its way would appear as unrequested data, so takeUnrequested drops input
    // up to the next line end during this time.
    if (answerDue) table_[slot].lateAnswerDue = QDeadlineTimer(session_.edition.answerWaitMs);
}

// Needs no destination and leaves the chosen one as it is. Unlike sendTcp, it does not clear out
// received bytes first.
bool TcpServerLink::sendToPeer(int slot, std::string_view line) {
    if (slot < 1 || slot >= kPeerSlots || !table_[slot].inUse) return false;
    QTcpSocket* socket = table_[slot].socket;
    if (socket == nullptr || socket->state() != QAbstractSocket::ConnectedState) return false;
    if (socket->write(line.data(), static_cast<qint64>(line.size())) < 0) return false;
    socket->flush();
    table_[slot].lastActivity = QTime::currentTime();
    return true;
}

// Searches by arrival number because the slot may have a new owner: if arrival 7 has left slot 2
// and arrival 8 has taken it, an outcome for 7 matches nothing and is dropped.
void TcpServerLink::setPeerOutcome(quint64 arrival, const QString& outcome) {
    for (int slot = 1; slot < kPeerSlots; ++slot) {
        if (!table_[slot].inUse || table_[slot].arrival != arrival) continue;
        table_[slot].outcome = outcome;
        emit peersChanged();
        return;
    }
}

}  // namespace xrv
