#pragma once

#include <string>

#include "catalogue/host_list.h"
#include "core/session.h"
#include "links/active_link.h"
#include "links/net_link_control.h"
#include "links/serial_link.h"
#include "links/tcp_client_link.h"
#include "links/tcp_server_link.h"
#include "xrvnet/ini.h"

namespace xrv::xrvnet {

inline constexpr const char* kInstanceName = "TCP_X_Mutex";
inline constexpr const char* kAlreadyRunningText = "２重に起動はできません";
inline constexpr const char* kInstanceCaption = "XRV-NET";

// One run of XRVNET without its window: the image, the working values taken from the INI
// file, the session and its three links. The link and model dialogs store into `store`.
class XrvnetApp {
  public:
    XrvnetApp(NetIni ini, Notifier& notifier, const QString& iniFile = iniPath());

    // Start-up: the serial link runs when the interface is serial, the server listens when the
    // interface is TCP/IP in server mode.
    void startLinks();
    // After the interface or the client/server dialog: leaving the TCP/IP server mode stops the
    // server. Nothing here starts it, so a server stopped with "切断" stays stopped until
    // "接続" or the next start.
    void applyTcpMode();
    // The exit procedure's end: nothing of the links outlives the window.
    void stopLinks();

    int clientServerMode() const { return clientServerMode_; }
    void setClientServerMode(int mode);
    bool serverMode() const { return clientServerMode_ == kServerMode; }
    bool serialStarted() const { return links.serialStarted(); }
    // The destination peer's address in server mode; empty when none is chosen (or in client
    // mode, where the caption names no peer).
    std::string peerAddress() const;

    NetIni ini;
    SettingsImage image;
    WorkingValues work;
    ActiveLink link;
    Session session;
    SerialLink serial;
    TcpClientLink client;
    TcpServerLink server;
    HostList hosts;
    IniStore store;
    // What the link dialogs move: the serial link and the TCP client.
    NetLinkControl links;

  private:
    int clientServerMode_ = kClientMode;
};

}  // namespace xrv::xrvnet
