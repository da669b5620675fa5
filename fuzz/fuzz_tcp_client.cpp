// A host's bytes through the TCP client link of both programs, over loopback: XRVSET's read
// loop, XRVNET's unrequested data, its answer wait after a command and a run paced by replies.
// Every line is handled once and in order as the line rule says, nothing of what came before a
// command is taken for its answer, and no line outgrows its buffer.
//
// Input: a mode byte, a write size (0: each part in one write), then parts separated by NUL:
// the command, the host's bytes before it, and its bytes after it.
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
#include "links/tcp_client_link.h"

namespace {

using namespace xrv;
using xrv::fuzz::Exchange;
using xrv::fuzz::expectedLines;
using xrv::fuzz::fault;
using xrv::fuzz::runUntil;

struct World {
    explicit World(const Edition& edition) : session(image, work, edition, notifier, router) {
        installReplyRoutes(session);
        session.traffic = &traffic;
        session.onReply = [this](const ReplyOutcome& outcome) {
            handled.emplace_back(outcome.line);
            lastHandledRecord = traffic.records.size() - 1;
        };
        router.attachClient(&client);
        router.setTcpMode(ActiveLink::TcpMode::Client);
    }
    SettingsImage image;
    WorkingValues work;
    fuzz::QuietNotifier notifier;
    ActiveLink router;
    Session session;
    fuzz::ReceivedTraffic traffic;
    TcpClientLink client{session};
    std::vector<std::string> handled;
    std::size_t lastHandledRecord = 0;  // where the last line handled was told
};

World* worlds[2] = {};
QTcpServer* host = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    worlds[0] = new World(kXrvsetEdition);
    worlds[1] = new World(kXrvnetEdition);
    host = new QTcpServer;
    if (!host->listen(QHostAddress::LocalHost, 0)) fault("the host does not listen");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0];
    const std::size_t chunk = data[1] == 0 ? size : data[1];
    const std::vector<std::string_view> parts = fuzz::nulParts(
        std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), 3);
    World& w = *worlds[(mode >> 4) & 1];
    const Edition& edition = w.session.edition;
    // XRVSET handles every receive at once, whatever was sent.
    const Exchange exchange = edition.tcpWaitsForAnswer ? fuzz::exchangeOf(mode) : Exchange::Paced;
    const bool closes = ((mode >> 3) & 1) != 0;
    const auto capacity = static_cast<std::size_t>(edition.tcpLineBufferSize);
    const std::string request = fuzz::commandOf(parts[0]);
    const std::string_view early = parts[1];
    const std::string after =
        std::string(parts[2]) + (exchange == Exchange::AnswerWait && !closes ? fuzz::kEndOfAnswer : "");
    const std::string sent = std::string(early) + after;

    resetToDefaults(w.image, w.work, edition, kFactoryPassword);
    w.work.interfaceKind = kInterfaceTcp;
    w.work.tcpPort = std::to_string(host->serverPort());
    w.work.setAllCounter = (mode >> 7) & 1;
    w.client.setUnrequestedDataShown(((mode >> 2) & 1) != 0);
    w.session.linkFailure.reset();
    w.session.pacedByReplies = (mode & 3) == 2;
    w.traffic.records.clear();
    w.handled.clear();

    w.client.connectHost(QStringLiteral("127.0.0.1"));
    runUntil([&] { return w.client.connected() && host->hasPendingConnections(); },
             "no connection to the host");
    const std::unique_ptr<QTcpSocket> peer(host->nextPendingConnection());
    // Each write goes out at once, never held back for the acknowledgement of the one before.
    peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const std::string text = w.client.peerText().toStdString();

    auto told = [&](std::size_t from = 0) {
        for (const auto& record : w.traffic.records) {
            if (record.peer != text) fault("bytes told for another peer");
            if (record.bytes.size() > static_cast<std::size_t>(kUnrequestedReceiveBytes)) {
                fault("a receive beyond its bound");
            }
        }
        if (w.session.tcpLines.buffered() >= capacity) fault("a line beyond its buffer");
        return w.traffic.of(text, from);
    };

    fuzz::writeInPieces(*peer, early, chunk, true);
    const std::vector<std::string> earlyLines = expectedLines(early, capacity);
    if (exchange == Exchange::Paced) {
        runUntil([&] { return told().size() >= earlyLines.size(); }, "early lines not handled");
    } else {
        runUntil([&] { return w.traffic.joined(text).size() >= early.size(); },
                 "early bytes not told");
        if (w.traffic.joined(text) != early) fault("the host's bytes not told as sent");
    }

    const std::size_t mark = w.traffic.records.size();
    const bool unasked = exchange == Exchange::Unasked;
    auto sendLate = [&] {
        fuzz::writeInPieces(*peer, after, chunk, unasked);
        if (closes) fuzz::closeAfterSending(*peer);
    };
    if (exchange == Exchange::Unasked) {
        sendLate();
    } else {
        fuzz::sendCommand(w.session, request, sendLate);
    }
    if (exchange == Exchange::AnswerWait) {
        (void)told();  // the bounds
        fuzz::checkAnswerWait(w.session, request, w.traffic, text, mark, w.handled,
                              w.lastHandledRecord, after, capacity, closes);
        if (w.handled.empty() && w.client.connected()) fault("the host gone but still connected");
    }

    const std::vector<std::string> allLines = expectedLines(sent, capacity);
    runUntil([&] {
        if (exchange == Exchange::Paced && told().size() < allLines.size()) return false;
        if (exchange == Exchange::Unasked && w.traffic.joined(text).size() < sent.size()) {
            return false;
        }
        return !closes || w.work.tcpConnected == 0;
    }, "late bytes not told");
    if (exchange == Exchange::Paced) {
        if (told() != allLines) fault("the host's lines not as sent");
        if (w.handled != allLines) fault("the host's lines not each handled once in order");
    } else if (exchange == Exchange::Unasked) {
        if (w.traffic.joined(text) != sent) fault("the host's bytes not told as sent");
        if (!w.handled.empty()) fault("an unasked line handled as a reply");
    } else if (!w.handled.empty()) {
        (void)told();
        fuzz::checkOrder(w.traffic, text, mark, w.lastHandledRecord, after);
    }

    w.client.disconnectHost();
    if (w.client.connected() || w.client.connecting()) fault("the link still open");
    fuzz::deleteGivenUp();
    return 0;
}
