/*
 * Builds the six device paths from the lookup, with the numbered ttyS devices as fallback.
 */
#include "platform/com_ports.h"

namespace xrv::platform {

ComDevicePaths comDevicePaths(const ProfileLookup& lookup) {
    ComDevicePaths devices;
    for (int i = 0; i < kComPortCount; ++i) {
        // Keys count from 1 and devices from 0: i = 0 asks for com1_device and falls back to
        // /dev/ttyS0.
        const std::string held = lookup ? lookup("com" + std::to_string(i + 1) + "_device") : "";
        devices[i] = held.empty() ? "/dev/ttyS" + std::to_string(i) : held;
    }
    return devices;
}

}  // namespace xrv::platform
