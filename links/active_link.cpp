/*
 * Forwards each send, wait and peer query to an attached link, without owning it. Serial calls
 * ignore the TCP mode, while TCP calls read it anew each time, so a mode change takes effect from
 * the next call. A link not attached yet is no error: writes are dropped, sends return false.
 */
#include "links/active_link.h"

#include "links/serial_link.h"
#include "links/tcp_client_link.h"
#include "links/tcp_server_link.h"

namespace xrv {

void ActiveLink::writeSerial(std::string_view framed) {
    if (serial_ != nullptr) serial_->write(framed);
}

bool ActiveLink::sendTcp(std::string_view line) {
    if (mode_ == TcpMode::Server) return server_ != nullptr && server_->sendTcp(line);
    return client_ != nullptr && client_->sendTcp(line);
}

AnswerWait ActiveLink::awaitAnswer(int boundMs, const AnswerFilter& answers) {
    if (mode_ == TcpMode::Server) {
        if (server_ != nullptr) return server_->awaitAnswer(boundMs, answers);
    } else if (client_ != nullptr) {
        return client_->awaitAnswer(boundMs, answers);
    }
    // With no link for the mode there is nothing to wait on, so this returns at once, whatever
    // boundMs is.
    return {AnswerWait::Result::PeerGone, {}};
}

std::string ActiveLink::peerText(bool serial) const {
    QString text;
    if (serial) {
        if (serial_ != nullptr) text = serial_->peerText();
    } else if (mode_ == TcpMode::Server) {
        if (server_ != nullptr) text = server_->peerText(server_->destinationPeer());
    } else if (client_ != nullptr) {
        text = client_->peerText();
    }
    return text.toStdString();
}

}  // namespace xrv
