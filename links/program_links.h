#pragma once

#include <functional>
#include <string>

#include "catalogue/link_forms.h"
#include "links/serial_link.h"
#include "links/tcp_client_link.h"

namespace xrv {

// What the link dialogs of either program move: the serial link and the TCP client (the server
// has a dialog of its own). While the client dialog watches the connection, XRVNET shows the
// data that arrives unasked.
class ProgramLinks : public LinkControl {
  public:
    ProgramLinks(SerialLink& serial, TcpClientLink& client);

    bool serialStarted() const override { return serialStarted_; }
    // Also start-up's way to start the serial link, so that the interface dialog knows of it.
    void startSerial() override;
    void restartSerial() override;
    void connectHost(const std::string& address) override;
    void disconnectHost() override { client_.disconnectHost(); }
    void watchConnection(std::function<void()> changed) override;
    ComDeviceState comDevice(int port) const override;

  private:
    SerialLink& serial_;
    TcpClientLink& client_;
    std::function<void()> changed_;
    bool serialStarted_ = false;
};

}  // namespace xrv
