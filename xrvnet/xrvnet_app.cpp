/*
 * Joins the INI values, the session and the serial, TCP client and TCP server links into one
 * object. The constructor attaches the links and loads the values but opens nothing; startLinks
 * does that, and stopLinks closes what is open. Changes of mode pass through setClientServerMode,
 * so that the flag and the active link agree.
 */
#include "xrvnet/xrvnet_app.h"

#include "catalogue/routes.h"
#include "core/working_values.h"

namespace xrv::xrvnet {

XrvnetApp::XrvnetApp(NetIni i, Notifier& notifier, const QString& iniFile)
    : ini(std::move(i)),
      session(image, work, kXrvnetEdition, notifier, link),
      serial(session, comDevicesOf(ini.comDevices)),
      client(session),
      server(session),
      hosts{ini.hosts, ini.selectedHost},
      store(iniFile, notifier),
      links(serial, client) {
    link.attachSerial(&serial);
    link.attachClient(&client);
    link.attachServer(&server);
    installReplyRoutes(session);
    image.model = ini.model;
    resetToDefaults(image, work, kXrvnetEdition, ini.defaultPassword);
    // The INI values follow resetToDefaults, so that nothing the reset writes can replace them.
    work.comPort = ini.comPort;
    work.interfaceKind = ini.interfaceKind;
    work.tcpPort = ini.tcpPort;
    server.setBindAddress(QString::fromStdString(ini.bindAddress));
    server.setPeerFilter(PeerFilter::fromText(QString::fromStdString(ini.allowedPeers)));
    setClientServerMode(ini.clientServerMode);
}

void XrvnetApp::setClientServerMode(int mode) {
    // Any value other than kServerMode becomes client mode, so a stray number from the INI file
    // cannot leave a third state.
    clientServerMode_ = mode == kServerMode ? kServerMode : kClientMode;
    link.setTcpMode(serverMode() ? ActiveLink::TcpMode::Server : ActiveLink::TcpMode::Client);
}

void XrvnetApp::startLinks() {
    // At most one link starts here, because the interface kind can match only one of the two
    // tests.
    if (work.interfaceKind == kInterfaceSerial) links.startSerial();
    if (work.interfaceKind == kInterfaceTcp && serverMode()) server.startServer();
}

void XrvnetApp::applyTcpMode() {
    // Only a server that listens has peers; stopping it also clears the destination.
    if ((work.interfaceKind != kInterfaceTcp || !serverMode()) && server.listening()) {
        server.stopServer();
    }
}

void XrvnetApp::stopLinks() {
    if (server.listening()) server.stopServer();
    client.disconnectHost();
    serial.closeSerialLink();
}

std::string XrvnetApp::peerAddress() const {
    if (!serverMode()) return {};
    return server.destinationAddress().toStdString();
}

}  // namespace xrv::xrvnet
