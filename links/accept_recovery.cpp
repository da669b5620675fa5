/*
 * Makes one accept of its own on the listening descriptor and acts on the result: without an error
 * the server resumes at once, whether or not a connection was there to admit; with one, the number
 * is returned and resuming is left to a timer.
 */
#include "links/accept_recovery.h"

#include <QTimer>

namespace xrv {

std::optional<int> AcceptRecovery::recover(QTcpServer& server,
                                           const std::function<void(QTcpSocket*)>& admit) {
    const qintptr listening = server.socketDescriptor();
    if (listening < 0) return std::nullopt;  // stopped meanwhile
    const platform::AcceptResult taken = platform::acceptWaiting(listening);
    if (taken.error == 0) {
        server.resumeAccepting();
        if (taken.descriptor >= 0) {
            auto* socket = new QTcpSocket;
            if (socket->setSocketDescriptor(taken.descriptor)) {
                admit(socket);
            } else {
                delete socket;
                // The socket did not take the descriptor over, so deleting the socket leaves it
                // open.
                platform::closeAccepted(taken.descriptor);
            }
        }
        return std::nullopt;
    }
    if (taken.outOfDescriptors) spare_.shedWaitingConnection(listening);
    // With the server as context object, its destruction cancels the call and the captured
    // reference cannot dangle.
    QTimer::singleShot(kPauseMs, &server, [&server] {
        if (server.isListening()) server.resumeAccepting();
    });
    return taken.error;
}

}  // namespace xrv
