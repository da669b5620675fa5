#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xrv::platform {

inline constexpr int kComPortCount = 6;

// The device behind each of COM1..COM6 (index 0 = COM1).
using ComDevicePaths = std::array<std::string, kComPortCount>;
// The text a profile or INI file holds under a key, trimmed; empty when it holds none.
using ProfileLookup = std::function<std::string(const std::string& key)>;

// What the keys com1_device..com6_device name; where they name nothing, the port names
// themselves on Windows ("COM1".."COM6"), /dev/ttyS0../dev/ttyS5 elsewhere. Without a lookup,
// those defaults.
ComDevicePaths comDevicePaths(const ProfileLookup& lookup = {});
// That default of the COM number at `index` (0 = COM1).
std::string defaultComDevice(int index);

// Whether the system has the device: on Windows a port it lists under
// HARDWARE\DEVICEMAP\SERIALCOMM, elsewhere a character device.
bool comDevicePresent(const std::string& device);

// Whether a Windows device path ("COM12", "\\.\com12") names one of the ports listed ("COM12").
bool isListedComPort(std::string_view device, const std::vector<std::string>& listed);

}  // namespace xrv::platform
