#include "links/answer_channel.h"

#include <QDeadlineTimer>

namespace xrv {

namespace {

// Lines nobody asked for are kept only this far back.
constexpr std::size_t kQueuedLineLimit = 64;

}  // namespace

AnswerChannel::AnswerChannel(QTcpSocket* socket, std::size_t lineCapacity)
    : socket_(socket), assembler_(lineCapacity) {}

void AnswerChannel::take() {
    const QByteArray bytes = socket_->readAll();
    assembler_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    [this](std::string_view line) {
                        if (lines_.size() == kQueuedLineLimit) lines_.pop_front();
                        lines_.emplace_back(line);
                    });
}

AnswerWait AnswerChannel::await(int boundMs) {
    const QDeadlineTimer deadline(boundMs);
    AnswerWait answer;
    waiting_ = true;
    for (;;) {
        take();
        if (!lines_.empty()) {
            answer.result = AnswerWait::Result::Received;
            answer.bytes = std::move(lines_.front());
            lines_.pop_front();
            break;
        }
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            answer.result = AnswerWait::Result::PeerGone;
            break;
        }
        if (deadline.hasExpired()) {
            answer.result = AnswerWait::Result::TimedOut;
            break;
        }
        socket_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    waiting_ = false;
    return answer;
}

QByteArray AnswerChannel::readUnrequested(qint64 limit) {
    return socket_->read(limit);
}

void AnswerChannel::forget() {
    assembler_.clear();
    lines_.clear();
}

}  // namespace xrv
