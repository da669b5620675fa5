#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <deque>
#include <string>

#include "core/line_assembler.h"
#include "core/link_port.h"

namespace xrv {

// One connected socket of XRVNET: its bytes are split into lines that the answer wait after each
// command hands over, one line per command. The socket stays owned by the caller.
class AnswerChannel {
  public:
    AnswerChannel(QTcpSocket* socket, std::size_t lineCapacity);

    QTcpSocket* socket() const { return socket_; }
    // Inside await(): the socket's own signals fire from its blocking wait and must be left alone.
    bool waiting() const { return waiting_; }

    // Moves what the socket holds into the queue of complete lines.
    void take();
    // Waits with the socket's own blocking wait (no event loop) until a whole line is there,
    // the peer has gone, or the bound is over.
    AnswerWait await(int boundMs);
    // Reads what arrived unasked, raw, in receives of at most `limit` bytes.
    QByteArray readUnrequested(qint64 limit);
    // A fragment or an old line must never pass for the answer to a later command.
    void forget();

  private:
    QTcpSocket* socket_;
    LineAssembler assembler_;
    std::deque<std::string> lines_;
    bool waiting_ = false;
};

// What a peer or host may send in one receive outside a command's answer wait.
inline constexpr qint64 kUnrequestedReceiveBytes = 1024;

}  // namespace xrv
