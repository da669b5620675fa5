/*
 * Carries the answer waits of one TCP socket. Received bytes pass through the line assembler; the
 * first line the filter takes ends the wait, and the others go to the callback. Both blocking
 * calls run with waiting_ raised, so handlers of the socket's signals can tell that they are
 * nested.
 */
#include "links/answer_channel.h"

#include <QDeadlineTimer>
#include <optional>
#include <string>

#include "links/tcp_common.h"

namespace xrv {

AnswerChannel::AnswerChannel(QTcpSocket* socket, std::size_t lineCapacity)
    : socket_(socket), assembler_(lineCapacity) {}

void AnswerChannel::collect() {
    waiting_ = true;
    socket_->waitForReadyRead(0);
    waiting_ = false;
}

QByteArray AnswerChannel::readUnrequested(qint64 limit) {
    return socket_->read(limit);
}

AnswerWait AnswerChannel::await(int boundMs, const AnswerFilter& answers,
                                 const std::function<void(std::string_view line)>& unrequested) {
    const QDeadlineTimer deadline(boundMs);
    AnswerWait answer;
    std::optional<std::string> line;
    waiting_ = true;
    for (;;) {
        const QByteArray bytes = socket_->readAll();
        assembler_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        [&](std::string_view complete) {
                            // The filter is not asked again once an answer is held: of two
                            // matching lines in one receive, the second is unrequested.
                            if (!line && answers(complete)) {
                                line.emplace(complete);
                            } else {
                                unrequested(complete);
                            }
                        });
        if (line) {
            answer.result = AnswerWait::Result::Received;
            answer.bytes = std::move(*line);
            break;
        }
        // Tested after the buffer was fed, so an answer sent just before hanging up still counts
        // as Received.
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            answer.result = AnswerWait::Result::PeerGone;
            break;
        }
        if (deadline.hasExpired()) {
            answer.result = AnswerWait::Result::TimedOut;
            break;
        }
        // The result is not needed: the next round's read, state and deadline decide.
        socket_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    assembler_.clear();
    waiting_ = false;
    return answer;
}

void reportUnrequested(Session& session, bool shown, std::string_view bytes) {
    if (!shown || session.work.setAllCounter != 0) return;
    // Only the first two characters count: "GO1" gives the notice, "G" the error box.
    if (bytes.substr(0, 2) == "GO") {
        session.notifier.showFromLink(boxes::kNetNotice, kUnrequestedGo);
    } else {
        session.notifier.showFromLink(boxes::kNetError, kUnrequestedOther);
    }
}

}  // namespace xrv
