#pragma once

#include "core/link_port.h"

namespace xrv {

class SerialLink;
class TcpClientLink;
class TcpServerLink;

// Routes the send path to the link in force: serial writes to the serial link, TCP sends and
// answer waits to the client or (XRVNET server mode) to the server. The links are created after
// the session that holds this router, so they are attached afterwards.
class ActiveLink : public LinkPort {
  public:
    enum class TcpMode { Client, Server };

    void attachSerial(SerialLink* link) { serial_ = link; }
    void attachClient(TcpClientLink* link) { client_ = link; }
    void attachServer(TcpServerLink* link) { server_ = link; }
    void setTcpMode(TcpMode mode) { mode_ = mode; }
    TcpMode tcpMode() const { return mode_; }

    void writeSerial(std::string_view framed) override;
    bool sendTcp(std::string_view line) override;
    AnswerWait awaitAnswer(int boundMs, const AnswerFilter& answers) override;
    std::string peerText(bool serial) const override;

  private:
    SerialLink* serial_ = nullptr;
    TcpClientLink* client_ = nullptr;
    TcpServerLink* server_ = nullptr;
    TcpMode mode_ = TcpMode::Client;
};

}  // namespace xrv
