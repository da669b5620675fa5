#pragma once

#include <QSettings>
#include <QString>
#include <string>
#include <vector>

#include "catalogue/host_list.h"
#include "dialogs/ini_section.h"
#include "platform/com_ports.h"

namespace xrv::xrvnet {

inline constexpr const char* kIniFileName = "xrvnet.ini";
inline constexpr const char* kIniSection = "XRV-NET_Section";

inline constexpr int kClientMode = 0;
inline constexpr int kServerMode = 1;

// What XRVNET keeps in "xrvnet.ini". Every value has been range-checked: one outside its range
// has its default.
struct NetIni {
    int comPort = 0;        // "com_port": 0..5 = COM1..COM6
    int interfaceKind = 0;  // "Interface": 0 RS-232C, 1 TCP/IP
    int model = 0;          // "Model"
    std::string tcpPort = "10001";  // "port_number"
    int clientServerMode = kClientMode;  // "ClientServer"
    int selectedHost = 0;   // "select_number": the client's destination host
    std::vector<HostAddress> hosts;  // "list_count" and "ipNN_K"
    platform::ComDevicePaths comDevices = platform::comDevicePaths();
    std::string defaultPassword = "730526";
    std::string allowedPeers;  // empty: every peer
    std::string bindAddress;   // empty: any address; the server refuses one it cannot take
};

// "xrvnet.ini" in the user's configuration folder.
QString iniPath();

NetIni readIni(QSettings& settings);
NetIni readIni(const QString& path);

// What the dialogs store, written into the INI file's section at once.
class IniStore : public gui::IniSectionStore {
  public:
    IniStore(const QString& path, Notifier& notifier)
        : IniSectionStore(path, QString::fromLatin1(kIniSection), notifier, boxes::kNetWarning) {}
};

}  // namespace xrv::xrvnet
