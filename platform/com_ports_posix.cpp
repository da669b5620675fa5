/*
 * Names serial ports by their ttyS number and uses stat, which follows links, to test for one.
 */
#include <sys/stat.h>

#include "platform/com_ports.h"

namespace xrv::platform {

std::string defaultComDevice(int index) {
    return "/dev/ttyS" + std::to_string(index);
}

bool comDevicePresent(const std::string& device) {
    struct stat status {};
    return ::stat(device.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace xrv::platform
