#pragma once

namespace xrv::xrvnet {

class MainWindow;
class XrvnetApp;

// The interface, serial, client/server, TCP/IP and model items of XRVNET's window open the
// shared link dialogs fed by XRVNET's keys, texts and moments of storing.
void installLinkDialogs(MainWindow& window, XrvnetApp& app);

}  // namespace xrv::xrvnet
