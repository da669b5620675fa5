#pragma once

#include <array>
#include <functional>
#include <string>

namespace xrv::platform {

inline constexpr int kComPortCount = 6;

// The device behind each of COM1..COM6 (index 0 = COM1).
using ComDevicePaths = std::array<std::string, kComPortCount>;
// The text a profile or INI file holds under a key, trimmed; empty when it holds none.
using ProfileLookup = std::function<std::string(const std::string& key)>;

// On Windows the port names themselves. Elsewhere what the keys com1_device..com6_device
// name, /dev/ttyS0../dev/ttyS5 where they name nothing; without a lookup, those defaults.
ComDevicePaths comDevicePaths(const ProfileLookup& lookup = {});

}  // namespace xrv::platform
