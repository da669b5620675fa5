/*
 * Builds the state of one run from the stored settings and starts, switches and stops its links.
 * The session and the links need each other, so the session is built on a still empty `link`, and
 * the constructor body then attaches the serial, client and server links to it. Later calls decide
 * by two values, work.interfaceKind and the client/server mode, which links may run.
 */
#include "shell/shell_app.h"

#include "catalogue/routes.h"
#include "core/regular_file.h"
#include "core/working_values.h"

namespace xrv::shell {

QString settingsPath(const ShellEdition& shell) {
    return gui::userConfigPath(std::string(shell.settingsFileName).c_str());
}

ProgramSettings readSettings(const ShellEdition& shell, const QString& path) {
    // QSettings opens whatever the path names and would wait on a FIFO; only a file is read.
    if (!isRegularFile(path.toStdString())) return {};
    QSettings settings(path, QSettings::IniFormat);
    return shell.readSettings(settings);
}

// Initializers run in the header's declaration order, so image, work and link exist before the
// session that refers to them. They read the member `settings`, since the parameter `values` has
// been moved from.
ShellApp::ShellApp(const ShellEdition& s, ProgramSettings values, Notifier& notifier,
                   const QString& settingsFile)
    : shell(s),
      settings(std::move(values)),
      session(image, work, shell.edition, notifier, link),
      serial(session, comDevicesOf(settings.comDevices)),
      client(session),
      server(session),
      hosts{settings.hosts, settings.selectedHost},
      store(settingsFile, QString::fromUtf8(shell.settingsSection.data(),
                                            static_cast<qsizetype>(shell.settingsSection.size())),
            notifier, shell.edition.warningBox),
      links(serial, client),
      traffic(session) {
    link.attachSerial(&serial);
    link.attachClient(&client);
    link.attachServer(&server);
    installReplyRoutes(session);
    image.model = settings.model;
    resetToDefaults(image, work, shell.edition, settings.defaultPassword);
    // Set after resetToDefaults(), which is also handed `work`, so that the stored settings are
    // what stands at the end.
    work.comPort = settings.comPort;
    work.rsControl = settings.rsControl;
    work.interfaceKind = settings.interfaceKind;
    work.tcpPort = settings.tcpPort;
    server.setBindAddress(QString::fromStdString(settings.bindAddress));
    server.setPeerFilter(PeerFilter::fromText(QString::fromStdString(settings.allowedPeers)));
    setClientServerMode(settings.clientServerMode);
}

void ShellApp::setClientServerMode(int mode) {
    // A mode other than kServerMode counts as client: 7, for example, is stored as 0.
    clientServerMode_ = mode == kServerMode ? kServerMode : kClientMode;
    link.setTcpMode(serverMode() ? ActiveLink::TcpMode::Server : ActiveLink::TcpMode::Client);
}

void ShellApp::startLinks() {
    if (work.interfaceKind == kInterfaceSerial) links.startSerial();
    // In TCP/IP client mode neither line applies, and the program starts without a connection.
    if (work.interfaceKind == kInterfaceTcp && serverMode()) server.startServer();
}

void ShellApp::applyTcpMode() {
    // Only a server that listens has peers; stopping it also clears the destination.
    if ((work.interfaceKind != kInterfaceTcp || !serverMode()) && server.listening()) {
        server.stopServer();
    }
}

// Closes each link whatever interface is in force, because applyTcpMode() stops just the server
// and a serial or client link may still be open after a change.
void ShellApp::stopLinks() {
    if (server.listening()) server.stopServer();
    client.disconnectHost();
    serial.closeSerialLink();
}

std::string ShellApp::peerAddress() const {
    if (!serverMode()) return {};
    return server.destinationAddress().toStdString();
}

}  // namespace xrv::shell
