#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include "core/line_assembler.h"
#include "core/link_port.h"

namespace xrv {

// One connected socket of XRVNET. Only the answer wait after a command takes lines from it;
// whatever arrives while no wait is in progress (a late answer above all) is unrequested data
// and never becomes the answer to a later command. The socket stays owned by the caller.
class AnswerChannel {
  public:
    AnswerChannel(QTcpSocket* socket, std::size_t lineCapacity);

    QTcpSocket* socket() const { return socket_; }
    // Inside await() or collect(): the socket's own signals fire from its blocking calls and
    // must be left alone.
    bool waiting() const { return waiting_; }

    // Brings in, without waiting, what the peer sent before now, so that readUnrequested() sees
    // it before the next command goes out. Afterwards the socket may be found disconnected.
    void collect();
    // Reads what arrived unasked, raw, in receives of at most `limit` bytes.
    QByteArray readUnrequested(qint64 limit);
    // Waits with the socket's own blocking wait (no event loop) until a whole line is there,
    // the peer has gone, or the bound is over. Nothing of this wait outlives it: what followed
    // the answer, or a line still unfinished at the bound, is dropped.
    AnswerWait await(int boundMs);

  private:
    QTcpSocket* socket_;
    LineAssembler assembler_;
    bool waiting_ = false;
};

// What a peer or host may send in one receive outside a command's answer wait.
inline constexpr qint64 kUnrequestedReceiveBytes = 1024;

}  // namespace xrv
