#pragma once

// What the targets of the links share: a quiet notifier, the received traffic by peer, an
// independent reading of how bytes become lines, and an event loop run to a condition.
#include <sys/socket.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/notifier.h"
#include "core/reply_handler.h"
#include "core/send_path.h"
#include "core/session.h"
#include "core/traffic_observer.h"

namespace xrv::fuzz {

class QuietNotifier : public Notifier {
  public:
    void show(const BoxStyle&, const Message&) override { ++shown; }
    void showNow(const BoxStyle&, const Message&) override { ++shown; }
    bool ask(std::string_view, const Message&) override { return false; }
    std::size_t shown = 0;
};

// A broken invariant: says which, so that a finding reads as a fault, not a bare abort.
[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

// What the links tell of received bytes, in order, with the peer each names.
class ReceivedTraffic : public TrafficObserver {
  public:
    struct Record {
        std::string peer;
        std::string bytes;
    };

    void onLine(TrafficDirection direction, std::string_view peer,
                std::string_view line) override {
        if (direction == TrafficDirection::In) records.push_back({std::string(peer), std::string(line)});
    }
    void onEvent(std::string_view, const Message&) override {}

    // The pieces told for `peer` from record `from` on.
    std::vector<std::string> of(const std::string& peer, std::size_t from = 0) const {
        std::vector<std::string> pieces;
        for (std::size_t i = from; i < records.size(); ++i) {
            if (records[i].peer == peer) pieces.push_back(records[i].bytes);
        }
        return pieces;
    }
    std::string joined(const std::string& peer, std::size_t from = 0) const {
        std::string all;
        for (const std::string& piece : of(peer, from)) all += piece;
        return all;
    }

    std::vector<Record> records;
};

// The lines (LF included) a link whose line buffer holds `capacity` bytes takes from `bytes`:
// split at every LF, a line of `capacity` bytes or more dropped whole. What follows the last
// LF is not a line yet.
inline std::vector<std::string> expectedLines(std::string_view bytes, std::size_t capacity) {
    std::vector<std::string> lines;
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
        if (end + 1 < capacity) lines.emplace_back(bytes.substr(0, end + 1));
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// Whether `pieces` are parts of `stream` in order, none overlapping another.
inline bool inOrderWithin(const std::vector<std::string>& pieces, std::string_view stream) {
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = stream.find(piece, at);
        if (found == std::string_view::npos) return false;
        at = found + piece.size();
    }
    return true;
}

// Splits `bytes` at each NUL into at most `count` parts (the last keeps any further NUL).
inline std::vector<std::string_view> nulParts(std::string_view bytes, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t nul = bytes.find('\0');
        if (nul == std::string_view::npos) break;
        parts.push_back(bytes.substr(0, nul));
        bytes.remove_prefix(nul + 1);
    }
    parts.push_back(bytes);
    parts.resize(count);
    return parts;
}

// A process-wide application whose event loop the targets run; a timer wakes it, so a wait for
// more events always comes back to look at its condition.
inline void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTimer wake;
    wake.start(20);
}

// Deletes what the links gave up with deleteLater(): outside a running event loop nothing else
// would, and every input would leave its sockets behind.
inline void deleteGivenUp() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until `done` holds; a link that has not got there within the bound has
// lost or kept back bytes.
template <typename Done>
void runUntil(Done done, const char* what) {
    const QDeadlineTimer bound(5000);
    while (!done()) {
        if (bound.hasExpired()) fault(what);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

// How a peer's bytes meet a TCP link: unasked, in the answer wait after a command, or during a
// run paced by replies; the low two bits of a mode byte.
enum class Exchange { Unasked, AnswerWait, Paced };
inline Exchange exchangeOf(std::uint8_t mode) {
    switch (mode & 3) {
        case 1: return Exchange::AnswerWait;
        case 2: return Exchange::Paced;
        default: return Exchange::Unasked;
    }
}

// The command of an input: at most 60 bytes of its first part, with a line end.
inline std::string commandOf(std::string_view part) {
    std::string request(part.substr(0, 60));
    if (!request.ends_with("\r\n")) request += "\r\n";
    return request;
}

// Sends `request` as the programs do; `answer` writes the peer's bytes once the link has taken
// the command and before any wait begins, as a switcher that answers at once.
inline void sendCommand(Session& session, const std::string& request,
                        const std::function<void()>& answer) {
    bool sent = false;
    session.onLineSent = [&](std::string_view) {
        sent = true;
        answer();
    };
    sendLine(session, request);
    session.onLineSent = nullptr;
    if (!sent) fault("the command was not sent");
}

// Ends any answer wait: a line end for a line left unfinished, then an error reply.
inline constexpr char kEndOfAnswer[] = "\nE0\r\n";

// Writes `bytes` in writes of `size`; with `receive`, the event loop runs after each, so the
// link takes them in as many receives. (Between a command and its answer wait it never runs.)
inline void writeInPieces(QTcpSocket& socket, std::string_view bytes, std::size_t size,
                          bool receive) {
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        const std::string_view piece = bytes.substr(at, size);
        socket.write(piece.data(), static_cast<qint64>(piece.size()));
        socket.flush();
        if (receive) QCoreApplication::processEvents();
    }
}

// The peer ends the connection after what it sent: a FIN, whatever it has not read yet (a close
// with unread bytes would reset the connection, and the system would drop what it had sent).
inline void closeAfterSending(QTcpSocket& socket) {
    socket.flush();
    ::shutdown(static_cast<int>(socket.socketDescriptor()), SHUT_WR);
}

// What was told of `peer` from record `mark` on, but for the record at `skip`, lies in `after`
// in order.
inline void checkOrder(const ReceivedTraffic& traffic, const std::string& peer, std::size_t mark,
                       std::size_t skip, std::string_view after) {
    std::vector<std::string> told;
    for (std::size_t i = mark; i < traffic.records.size(); ++i) {
        if (i != skip && traffic.records[i].peer == peer) told.push_back(traffic.records[i].bytes);
    }
    if (!inOrderWithin(told, after)) fault("a peer's bytes out of order");
}

// XRVNET's answer wait over `after`, the bytes that came after the command (told of `peer`
// from record `mark` on): the lines before the answer are told as they came, the answer alone
// is handled (told as record `answerRecord`, where it is handled, after the lines that came
// with it), and nothing of what came before the command is taken for it. A peer that closed
// without an answer leaves nothing handled.
inline void checkAnswerWait(const Session& session, std::string_view request,
                            const ReceivedTraffic& traffic, const std::string& peer,
                            std::size_t mark, const std::vector<std::string>& handled,
                            std::size_t answerRecord, std::string_view after,
                            std::size_t capacity, bool closes) {
    const std::vector<std::string> lines = expectedLines(after, capacity);
    std::size_t answer = 0;
    while (answer < lines.size() && !endsAnswerWait(session, request, lines[answer])) ++answer;
    const std::vector<std::string> told = traffic.of(peer, mark);
    if (told.size() < answer) fault("lines of the answer wait not told");
    for (std::size_t i = 0; i < answer; ++i) {
        if (told[i] != lines[i]) fault("a line of the answer wait out of order");
    }
    if (answer == lines.size()) {
        if (!closes) fault("the wait missed its answer");
        if (!handled.empty()) fault("a line handled as an answer that is none");
        return;
    }
    if (handled != std::vector<std::string>{lines[answer]} || answerRecord < mark ||
        answerRecord >= traffic.records.size() || traffic.records[answerRecord].peer != peer ||
        traffic.records[answerRecord].bytes != lines[answer]) {
        fault("not the answer handled");
    }
    checkOrder(traffic, peer, mark, answerRecord, after);
}

}  // namespace xrv::fuzz
