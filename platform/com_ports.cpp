/*
 * Settles which device stands behind each COM number and matches a device name against a list of
 * ports. The defaults come from the platform's own source.
 */
#include "platform/com_ports.h"

#include <algorithm>
#include <cctype>

namespace xrv::platform {

ComDevicePaths comDevicePaths(const ProfileLookup& lookup) {
    ComDevicePaths devices;
    for (int i = 0; i < kComPortCount; ++i) {
        // Index 0 asks for "com1_device". An empty std::function would throw when called, hence
        // the test.
        const std::string held = lookup ? lookup("com" + std::to_string(i + 1) + "_device") : "";
        devices[i] = held.empty() ? defaultComDevice(i) : held;
    }
    return devices;
}

bool isListedComPort(std::string_view device, const std::vector<std::string>& listed) {
    constexpr std::string_view kDevicePrefix = "\\\\.\\";
    if (device.substr(0, kDevicePrefix.size()) == kDevicePrefix) {
        device.remove_prefix(kDevicePrefix.size());
    }
    // Both ends are compared, so "COM1" does not match "COM12".
    const auto sameLetters = [device](const std::string& port) {
        return std::equal(device.begin(), device.end(), port.begin(), port.end(),
                          [](char a, char b) {
                              // toupper is undefined for negative values, which a plain char may
                              // hold.
                              return std::toupper(static_cast<unsigned char>(a)) ==
                                     std::toupper(static_cast<unsigned char>(b));
                          });
    };
    return std::any_of(listed.begin(), listed.end(), sameLetters);
}

}  // namespace xrv::platform
