#pragma once

#include <QString>
#include <string>

#include "catalogue/host_list.h"
#include "core/session.h"
#include "dialogs/ini_section.h"
#include "dialogs/traffic_log.h"
#include "links/active_link.h"
#include "links/program_links.h"
#include "links/serial_link.h"
#include "links/tcp_client_link.h"
#include "links/tcp_server_link.h"
#include "shell/shell_edition.h"

namespace xrv::shell {

// The profile or INI file in the user's configuration folder.
QString settingsPath(const ShellEdition& shell);
// What the file at `path` holds, by the edition's reader; the defaults when it is not a file.
ProgramSettings readSettings(const ShellEdition& shell, const QString& path);

// One run of a window program without its window: the image, the working values taken from
// the settings, the session and its links. The link and model dialogs store into `store`.
class ShellApp {
  public:
    ShellApp(const ShellEdition& shell, ProgramSettings settings, Notifier& notifier,
             const QString& settingsFile);

    // Start-up: the serial link runs when the interface is serial, the server listens when the
    // interface is TCP/IP in server mode.
    void startLinks();
    // After the interface or the client/server mode changed: a server stops once the program
    // has left TCP/IP server mode (only 接続 or the next start make it listen again).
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

    const ShellEdition& shell;
    ProgramSettings settings;
    SettingsImage image;
    WorkingValues work;
    ActiveLink link;
    Session session;
    SerialLink serial;
    TcpClientLink client;
    TcpServerLink server;
    HostList hosts;
    gui::IniSectionStore store;
    ProgramLinks links;
    gui::TrafficLog traffic;

  private:
    int clientServerMode_ = kClientMode;
};

}  // namespace xrv::shell
