#include "platform/com_ports.h"

namespace xrv::platform {

// The port names open the devices directly, so no key is read.
ComDevicePaths comDevicePaths(const ProfileLookup&) {
    ComDevicePaths devices;
    for (int i = 0; i < kComPortCount; ++i) devices[i] = "COM" + std::to_string(i + 1);
    return devices;
}

}  // namespace xrv::platform
