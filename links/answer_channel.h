#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <functional>

#include "core/line_assembler.h"
#include "core/link_port.h"
#include "core/session.h"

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
    // Waits with the socket's own blocking wait (no event loop) until a line that `answers`
    // takes is there, the peer has gone, or the bound is over. Every other complete line of the
    // wait, before the answer or after it in the same receive, goes to `unrequested` in order;
    // a line still unfinished when the wait ends is dropped.
    AnswerWait await(int boundMs, const AnswerFilter& answers,
                     const std::function<void(std::string_view line)>& unrequested);

  private:
    QTcpSocket* socket_;
    LineAssembler assembler_;
    bool waiting_ = false;
};

// What a peer or host may send in one receive outside a command's answer wait.
inline constexpr qint64 kUnrequestedReceiveBytes = 1024;

// Data that no answer wait takes: a box while the link's dialog asks for it (`shown`), never
// during a run; dropped otherwise.
void reportUnrequested(Session& session, bool shown, std::string_view bytes);

}  // namespace xrv
