#pragma once

namespace xrv::shell {

class MainWindow;
class ShellApp;

// Hooks the interface, serial, client/server, TCP/IP and model items of the window to their
// dialogs, each over the program's links and store.
void installLinkDialogs(MainWindow& window, ShellApp& app);

}  // namespace xrv::shell
