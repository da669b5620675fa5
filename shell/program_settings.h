#pragma once

#include <string>
#include <vector>

#include "catalogue/host_list.h"
#include "catalogue/runs.h"
#include "dialogs/language.h"
#include "platform/com_ports.h"

namespace xrv::shell {

inline constexpr int kClientMode = 0;
inline constexpr int kServerMode = 1;

// What a program keeps in its profile or INI file. Every value has been range-checked: one
// outside its range has its default. A program reads only the keys it has.
struct ProgramSettings {
    int comPort = 0;        // 0..5 = COM1..COM6
    int rsControl = 0;      // 0 RS-232C, 1 RS-485 (XRVSET)
    int interfaceKind = 0;  // 0 serial, 1 TCP/IP
    std::string tcpPort = "10001";
    int clientServerMode = kClientMode;  // XRVNET
    int selectedHost = 0;
    std::vector<HostAddress> hosts;
    int model = 0;
    platform::ComDevicePaths comDevices = platform::comDevicePaths();  // behind COM1..COM6
    std::string defaultPassword = "730526";
    std::string allowedPeers;  // XRVNET: empty, every peer
    std::string bindAddress;   // XRVNET: empty, any address
    RunOptions runOptions;
    gui::Language language = gui::Language::Japanese;
};

}  // namespace xrv::shell
