// Peers' bytes through XRVNET's server link as they arrive over loopback: up to three units at
// once, one of them the destination, sending unasked, during a run paced by replies, and into
// the answer wait after a command, and maybe one in a run of its own (tapped) that then ends
// with its late answer due. Each peer's bytes
// reach only its own handling, in order and once; the destination's lines are handled as the
// line rule says; no line outgrows its buffer.
//
// Input: a mode byte, a write size (0: each part in one write), then parts separated by NUL:
// the command, the destination's bytes before it, its bytes after it, and each other peer's.
#include <QTcpServer>
#include <QTcpSocket>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/routes.h"
#include "fuzz/link_harness.h"
#include "links/active_link.h"
#include "links/answer_channel.h"
#include "links/tcp_server_link.h"

namespace {

using namespace xrv;
using xrv::fuzz::Exchange;
using xrv::fuzz::expectedLines;
using xrv::fuzz::fault;
using xrv::fuzz::runUntil;

struct World {
    SettingsImage image;
    WorkingValues work;
    fuzz::QuietNotifier notifier;
    ActiveLink router;
    Session session{image, work, kXrvnetEdition, notifier, router};
    fuzz::ReceivedTraffic traffic;
    TcpServerLink server{session};
    std::string port;
    std::vector<std::string> handled;
    std::size_t lastHandledRecord = 0;  // where the last line handled was told
};

World* world = nullptr;

const std::size_t kCapacity = static_cast<std::size_t>(kXrvnetEdition.tcpLineBufferSize);

struct Peer {
    std::unique_ptr<QTcpSocket> socket;
    int slot = 0;
    std::string text;  // as the link names it
    std::string_view early;
    std::string_view late;
    bool tapped = false;
    std::string tapReceived;  // what its tap was given
    std::string sent() const { return std::string(early) + std::string(late); }
    // What the server link itself logs of it: a tapped unit's run logs the lines its tap was
    // given, so only what comes after it is untapped stands there.
    std::string logged() const { return tapped ? std::string(late) : sent(); }
    std::string loggedEarly() const { return tapped ? std::string() : std::string(early); }
};

Peer connectPeer() {
    Peer peer;
    peer.socket = std::make_unique<QTcpSocket>();
    peer.socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(std::stoi(world->port)));
    if (!peer.socket->waitForConnected(2000)) fault("a peer could not connect");
    // Each write goes out at once, never held back for the acknowledgement of the one before.
    peer.socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const quint16 local = peer.socket->localPort();
    int slot = -1;
    runUntil([&] {
        for (const PeerEntry& entry : world->server.peers()) {
            if (entry.port == local) slot = entry.slot;
        }
        return slot > 0;
    }, "a peer was not admitted");
    peer.slot = slot;
    peer.text = world->server.peerText(slot).toStdString();
    return peer;
}

bool knownPeer(const std::vector<Peer>& peers, const std::string& text) {
    for (const Peer& peer : peers) {
        if (peer.text == text) return true;
    }
    return false;
}

void checkBounds(const std::vector<Peer>& peers) {
    for (const auto& record : world->traffic.records) {
        if (!knownPeer(peers, record.peer)) fault("bytes told for no peer that sent them");
        if (record.bytes.size() > static_cast<std::size_t>(kUnrequestedReceiveBytes)) {
            fault("a receive beyond its bound");
        }
    }
    if (world->session.tcpLines.buffered() >= kCapacity) fault("a line beyond its buffer");
}

void reset(std::uint8_t mode, Exchange exchange) {
    World& w = *world;
    resetToDefaults(w.image, w.work, kXrvnetEdition, kFactoryPassword);
    w.work.interfaceKind = kInterfaceTcp;
    w.work.tcpPort = w.port;
    w.work.setAllCounter = (mode >> 7) & 1;
    w.server.setUnrequestedDataShown(((mode >> 2) & 1) != 0);
    w.session.tcpLines.clear();
    w.session.linkFailure.reset();
    w.session.pacedByReplies = exchange == Exchange::Paced;
    w.session.onLineSent = nullptr;
    w.traffic.records.clear();
    w.handled.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    world = new World;
    installReplyRoutes(world->session);
    world->session.traffic = &world->traffic;
    world->session.onReply = [](const ReplyOutcome& outcome) {
        world->handled.emplace_back(outcome.line);
        world->lastHandledRecord = world->traffic.records.size() - 1;
    };
    world->router.attachServer(&world->server);
    world->router.setTcpMode(ActiveLink::TcpMode::Server);
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) fault("no free port");
    world->port = std::to_string(probe.serverPort());
    probe.close();
    world->work.tcpPort = world->port;
    if (!world->server.startServer()) fault("the server does not listen");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0];
    const std::size_t chunk = data[1] == 0 ? size : data[1];
    const std::vector<std::string_view> parts = fuzz::nulParts(
        std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), 5);
    const Exchange exchange = fuzz::exchangeOf(mode);
    const bool closes = ((mode >> 3) & 1) != 0;
    // 3: two others, the last in a run of its own.
    const std::size_t others = ((mode >> 4) & 3) == 3 ? 2 : (mode >> 4) & 3;
    const bool tapsOne = ((mode >> 4) & 3) == 3;
    const std::string request = fuzz::commandOf(parts[0]);

    World& w = *world;
    reset(mode, exchange);
    std::vector<Peer> peers;
    for (std::size_t i = 0; i <= others; ++i) peers.push_back(connectPeer());
    // The destination is the first or the last to have arrived.
    const std::size_t dest = ((mode >> 6) & 1) != 0 ? others : 0;
    for (std::size_t i = 0, other = 3; i < peers.size(); ++i) {
        if (i == dest) {
            peers[i].early = parts[1];
            peers[i].late = parts[2];
        } else {
            // Half before the command, half while its answer is awaited.
            const std::string_view bytes = parts[other++];
            peers[i].early = bytes.substr(0, bytes.size() / 2);
            peers[i].late = bytes.substr(bytes.size() / 2);
        }
    }
    Peer& destination = peers[dest];
    if (tapsOne) {
        Peer& own = peers[dest == 0 ? others : 0];
        own.tapped = true;
        w.server.tapPeer(own.slot, {[&own](std::string_view bytes) { own.tapReceived += bytes; },
                                    nullptr});
    }
    for (const PeerEntry& entry : w.server.peers()) {
        if (w.server.peerText(entry.slot).toStdString() == destination.text) {
            w.server.chooseDestination(entry.slot);
        }
    }

    // Before the command: every peer's early bytes, a write of each in turn.
    for (std::size_t at = 0;; at += chunk) {
        bool more = false;
        for (Peer& peer : peers) {
            if (at < peer.early.size()) {
                more = true;
                fuzz::writeInPieces(*peer.socket, peer.early.substr(at, chunk), chunk, true);
            }
        }
        if (!more) break;
    }
    const std::vector<std::string> earlyLines = expectedLines(destination.early, kCapacity);
    runUntil([&] {
        for (const Peer& peer : peers) {
            if (&peer == &destination && exchange == Exchange::Paced) {
                if (w.traffic.of(peer.text).size() < earlyLines.size()) return false;
            } else if (peer.tapped) {
                if (peer.tapReceived.size() < peer.early.size()) return false;
            } else if (w.traffic.joined(peer.text).size() < peer.early.size()) {
                return false;
            }
        }
        return true;
    }, "early bytes not told");
    for (const Peer& peer : peers) {
        if (&peer == &destination && exchange == Exchange::Paced) continue;
        if (w.traffic.joined(peer.text) != peer.loggedEarly()) fault("a peer's bytes not told as sent");
    }
    checkBounds(peers);
    // A unit's own run ends there with its command unanswered: what it sends next is its late
    // answer, then unasked data.
    for (Peer& peer : peers) {
        if (!peer.tapped) continue;
        if (peer.tapReceived != peer.early) fault("a tapped unit's bytes not as sent");
        w.server.untapPeer(peer.slot, true);
    }

    const std::size_t mark = w.traffic.records.size();
    const std::string after = std::string(destination.late) +
                              (exchange == Exchange::AnswerWait && !closes ? fuzz::kEndOfAnswer : "");
    const bool unasked = exchange == Exchange::Unasked;
    auto sendLate = [&] {
        fuzz::writeInPieces(*destination.socket, after, chunk, unasked);
        if (closes) fuzz::closeAfterSending(*destination.socket);
        for (Peer& peer : peers) {
            if (&peer != &destination) fuzz::writeInPieces(*peer.socket, peer.late, chunk, unasked);
        }
    };
    if (exchange == Exchange::Unasked) {
        sendLate();
    } else {
        fuzz::sendCommand(w.session, request, sendLate);
    }
    if (exchange == Exchange::AnswerWait) {
        fuzz::checkAnswerWait(w.session, request, w.traffic, destination.text, mark, w.handled,
                              w.lastHandledRecord, after, kCapacity, closes);
        if (w.handled.empty() && w.work.tcpConnected != 0) {
            fault("the destination gone but still chosen");
        }
    }

    // Everything the peers sent is told by now, or soon.
    const std::vector<std::string> allLines = expectedLines(destination.sent(), kCapacity);
    runUntil([&] {
        for (const Peer& peer : peers) {
            if (&peer == &destination) {
                if (exchange == Exchange::Paced && w.traffic.of(peer.text).size() < allLines.size()) {
                    return false;
                }
                if (exchange == Exchange::Unasked &&
                    w.traffic.joined(peer.text).size() < peer.sent().size()) {
                    return false;
                }
            } else if (w.traffic.joined(peer.text).size() < peer.logged().size()) {
                return false;
            }
        }
        return !closes || w.server.destinationPeer() < 0;
    }, "late bytes not told");
    for (const Peer& peer : peers) {
        if (peer.tapped && peer.tapReceived != peer.early) fault("a tapped unit's bytes not as sent");
        if (&peer == &destination && exchange != Exchange::Unasked) continue;
        if (w.traffic.joined(peer.text) != peer.logged()) fault("a peer's bytes not told as sent");
    }
    if (exchange == Exchange::Paced) {
        if (w.traffic.of(destination.text) != allLines) fault("the destination's lines not as sent");
        if (w.handled != allLines) fault("the destination's lines not each handled once in order");
    } else if (exchange == Exchange::Unasked && !w.handled.empty()) {
        fault("an unasked line handled as a reply");
    }
    if (closes && (w.work.tcpConnected != 0 || w.server.peers().size() != others)) {
        fault("a closed destination still in the table");
    }
    if (exchange == Exchange::AnswerWait && !w.handled.empty()) {
        fuzz::checkOrder(w.traffic, destination.text, mark, w.lastHandledRecord, after);
    }
    checkBounds(peers);

    for (Peer& peer : peers) peer.socket->abort();
    runUntil([&] { return w.server.peers().empty(); }, "a closed peer kept its slot");
    fuzz::deleteGivenUp();
    return 0;
}
