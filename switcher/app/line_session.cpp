/*
 * Plays the switcher's end of one connection: received bytes are split into lines, the bus answers
 * each line, and the replies leave through the link with the configured delay, splitting and line
 * speed. Three queues hold what is still to happen, each in order of due time on clock_: bytes
 * arriving, reply pieces waiting, and single bytes on the emulated wire. pump() moves whatever is
 * due and sets the timer for the next item. With a baud of 0 the arriving and wire queues are
 * bypassed.
 */
#include "line_session.h"

#include <algorithm>

#include "sim_log.h"

namespace xrvsim {

LineSession::LineSession(ByteLink* link, Bus& bus, const Pacing& pacing, SimLog& log, QString name,
                         QObject* parent)
    : QObject(parent), link_(link), bus_(bus), pacing_(pacing), log_(log), name_(std::move(name)) {
    // The session owns the link from here on, so deleting the session deletes the link too.
    link_->setParent(this);
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &LineSession::pump);
    connect(link_, &ByteLink::received, this, &LineSession::receive);
    connect(link_, &ByteLink::closed, this, [this] {
        log_.write(name_, '!', splitter_.partial() ? "peer closed mid-line" : "peer closed");
        // Replies still queued are dropped, since the timer would otherwise wake pump() to write
        // to a closed link.
        timer_.stop();
        emit finished();
    });
    log_.write(name_, '!', "connected");
}

void LineSession::receive(const QByteArray& bytes) {
    if (pacing_.baud == 0) {
        feed(std::string_view(bytes.constData(), bytes.size()));
        return;
    }
    // On the emulated wire a byte arrives one character time after the previous one. A peer
    // that writes faster than the line could carry overruns the receive queue, as on a real
    // port: the excess is lost.
    const qint64 now = clock_.nsecsElapsed();
    for (char c : bytes) {
        if (incoming_.size() >= kReceiveQueueBytes) {
            // Logged once per overrun: the flag stays set until a byte fits into the queue again.
            if (!overrun_) log_.write(name_, '!', "receive queue overrun: bytes lost");
            overrun_ = true;
            continue;
        }
        overrun_ = false;
        // On an idle line the count starts at now, on a busy one after the byte before. With a
        // byte time of 1 ms, three bytes read together on an idle line fall due 1, 2 and 3 ms from
        // now.
        rxFreeNs_ = std::max(now, rxFreeNs_) + byteNs();
        incoming_.push_back({rxFreeNs_, QByteArray(1, c), {}});
    }
    pump();
}

void LineSession::feed(std::string_view bytes) {
    splitter_.feed(
        bytes, [this](std::string_view line) { handle(line, bus_.handleLine(line)); },
        [this](std::string_view head) {
            log_.write(name_, '!', "over-long line without line end discarded");
            handle({}, bus_.handleOverlong(head));
        });
}

void LineSession::handle(std::string_view line, const std::optional<Outcome>& outcome) {
    if (hungUp_) return;  // what followed the hang-up in the same read is never answered
    // An over-long line comes in empty, as feed() has already logged it.
    if (!line.empty()) log_.write(name_, '<', line);
    if (!outcome) {
        log_.write(name_, '!', "for no unit here: no answer");
        return;
    }
    switch (outcome->kind) {
        case Outcome::Kind::Silent:
            log_.write(name_, '!', "no answer (injected)");
            return;
        case Outcome::Kind::Hangup:
            if (link_->canClose()) {
                log_.write(name_, '!', "hang-up (injected)");
                hungUp_ = true;  // closes once the replies already queued have gone out
                // When this runs inside pump(), the nested call returns at once and the outer one
                // closes the link after its loop.
                pump();
            } else {
                log_.write(name_, '!', "no answer (hang-up injected on a terminal)");
            }
            return;
        case Outcome::Kind::Reply:
            break;
    }
    if (outcome->holdForNext) {
        held_ += outcome->bytes;
        log_.write(name_, '!', "reply held back for the next one (injected)");
        return;
    }
    // A held reply goes out in front of the next one: "A" held and then "B" leave together as
    // "AB". Silent or missing answers in between leave it held.
    std::string bytes = held_ + outcome->bytes;
    held_.clear();
    queueReply(bytes);
}

void LineSession::queueReply(const std::string& bytes) {
    const qint64 gapNs = static_cast<qint64>(pacing_.splitGapMs) * 1'000'000;
    qint64 due = clock_.nsecsElapsed() + static_cast<qint64>(pacing_.delayMs) * 1'000'000;
    const std::size_t piece =
        pacing_.splitBytes > 0 ? static_cast<std::size_t>(pacing_.splitBytes) : bytes.size();
    // With a delay of 20 ms, pieces of 4 bytes and a gap of 5 ms, a 10-byte reply goes out as 4, 4
    // and 2 bytes after 20, 25 and 30 ms. An empty reply makes the piece size 0 but never enters
    // the loop.
    for (std::size_t at = 0; at < bytes.size(); at += piece, due += gapNs) {
        lastOutNs_ = std::max(lastOutNs_, due);  // replies never overtake each other
        const std::string chunk = bytes.substr(at, piece);
        // The first piece carries the whole reply for the log, so a split reply is logged once,
        // when it starts to go out.
        outgoing_.push_back({lastOutNs_, QByteArray(chunk.data(), static_cast<int>(chunk.size())),
                             at == 0 ? bytes : std::string()});
    }
    pump();
}

void LineSession::pump() {
    // feed() below can lead through handle() and queueReply() back to here while the queues are
    // being worked on.
    if (pumping_) return;  // the running pump picks up what was just queued
    pumping_ = true;
    // Goes round again after progress, because feeding a line may have queued a reply that is
    // already due, and time has passed meanwhile.
    for (bool progress = true; progress;) {
        progress = false;
        const qint64 now = clock_.nsecsElapsed();
        std::string arrived;
        while (!incoming_.empty() && incoming_.front().dueNs <= now) {
            arrived += incoming_.front().bytes.toStdString();
            incoming_.pop_front();
        }
        if (!arrived.empty()) {
            feed(arrived);
            progress = true;
        }
        while (!outgoing_.empty() && outgoing_.front().dueNs <= now) {
            const Timed piece = std::move(outgoing_.front());
            outgoing_.pop_front();
            if (!piece.logLine.empty()) log_.write(name_, '>', piece.logLine);
            if (pacing_.baud == 0) {
                link_->writeBytes(piece.bytes);
                continue;
            }
            for (char c : piece.bytes) {
                // Counted from the piece's due time, not from now, so a timer that fires late does
                // not push the whole reply back. Bytes whose time has already passed go out
                // together just below.
                txFreeNs_ = std::max(txFreeNs_, piece.dueNs) + byteNs();
                wire_.push_back({txFreeNs_, QByteArray(1, c), {}});
            }
            progress = true;
        }
        QByteArray sent;
        while (!wire_.empty() && wire_.front().dueNs <= now) {
            sent += wire_.front().bytes;
            wire_.pop_front();
        }
        if (!sent.isEmpty()) link_->writeBytes(sent);
    }
    pumping_ = false;
    // Checked after the loop so that replies queued before the hang-up are written first. Bytes
    // still arriving do not hold the close back.
    if (hungUp_ && outgoing_.empty() && wire_.empty()) {
        link_->closeLink();
        return;
    }

    // Each queue is in due order, so comparing the three fronts finds the earliest item; -1 means
    // that nothing waits and the timer stays unset.
    qint64 next = -1;
    for (const auto* queue : {&incoming_, &outgoing_, &wire_})
        if (!queue->empty() && (next < 0 || queue->front().dueNs < next))
            next = queue->front().dueNs;
    if (next >= 0) {
        const qint64 waitNs = std::max<qint64>(0, next - clock_.nsecsElapsed());
        // Rounded up to whole milliseconds: 1.2 ms left gives a 2 ms timer. Rounding down would
        // wake pump() before the item is due, and a rest below 1 ms would become a run of
        // zero-length timers.
        timer_.start(static_cast<int>((waitNs + 999'999) / 1'000'000));
    }
}

}  // namespace xrvsim
