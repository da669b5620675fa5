#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <optional>

#include "platform/accept_waiting.h"

namespace xrv {

// What a server does once QTcpServer has reported a failed accept (and paused accepting).
// QTcpServer keeps the first error of its socket and reports it again at the end of every later
// round of accepts, so the report says only that something failed once: the program's own
// accept says what holds now. A connection that waited is handed to `admit` and accepting goes
// on; with none waiting it goes on at once; a true failure costs the connection (out of
// descriptors it is shed through the spare) and accepting resumes after a pause, so a process
// out of descriptors never spins. Returns the system's number of a true failure.
class AcceptRecovery {
  public:
    static constexpr int kPauseMs = 500;

    std::optional<int> recover(QTcpServer& server, const std::function<void(QTcpSocket*)>& admit);

  private:
    platform::SpareDescriptor spare_;
};

}  // namespace xrv
