#pragma once

#include <QSettings>
#include <QString>
#include <string>
#include <vector>

#include "catalogue/host_list.h"
#include "catalogue/link_dialogs.h"
#include "dialogs/ini_section.h"
#include "platform/com_ports.h"

namespace xrv::xrvset {

inline constexpr int kComPorts = platform::kComPortCount;

// What XRVSET keeps in its profile. Every value has been range-checked: one outside its
// range has its default.
struct Profile {
    int comPort = 0;        // 0..5 = COM1..COM6
    int rsControl = 0;      // 0 RS-232C, 1 RS-485
    int interfaceKind = 0;  // 0 serial, 1 TCP/IP
    std::string tcpPort = "10001";
    int selectedHost = 0;
    std::vector<HostAddress> hosts;
    int model = 0;
    platform::ComDevicePaths comDevices = platform::comDevicePaths();  // behind COM1..COM6
    std::string defaultPassword = "730526";
};

inline constexpr const char* kProfileFileName = "xrvset.ini";
inline constexpr const char* kProfileSection = "XRV-A_Section";

// The profile file in the user's configuration folder.
QString profilePath();

Profile readProfile(QSettings& settings);
Profile readProfile(const QString& path);

// What the dialogs store, written into the profile's section at once.
class ProfileStore : public gui::IniSectionStore {
  public:
    ProfileStore(const QString& path, Notifier& notifier)
        : IniSectionStore(path, QString::fromLatin1(kProfileSection), notifier, boxes::kWarning) {}
};

}  // namespace xrv::xrvset
