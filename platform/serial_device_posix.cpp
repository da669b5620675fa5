/*
 * Adjusts and probes an open serial descriptor through termios and poll. The two setters read the
 * current settings, change their own fields and write them back, so the rest of the line setup
 * stays.
 */
#include <poll.h>
#include <termios.h>

#include "platform/serial_device.h"

namespace xrv::platform {

bool isOpenSerialHandle(SerialHandle device) {
    return device >= 0;
}

bool makeReadsReturnAtOnce(SerialHandle device) {
    termios tio{};
    if (device < 0 || ::tcgetattr(device, &tio) != 0) return false;
    // VMIN and VTIME both 0 make a read return 0 bytes when nothing is queued.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return ::tcsetattr(device, TCSANOW, &tio) == 0;
}

bool addXonXoffFlowControl(SerialHandle device) {
    termios tio{};
    if (device < 0 || ::tcgetattr(device, &tio) != 0) return false;
    tio.c_iflag |= IXON | IXOFF;
    // With IXANY off, output that was stopped resumes on XON and not on just any byte.
    tio.c_iflag &= ~(IXANY | INPCK | PARMRK);
    tio.c_cc[VSTART] = kXon;
    tio.c_cc[VSTOP] = kXoff;
    return ::tcsetattr(device, TCSANOW, &tio) == 0;
}

bool serialDeviceHungUp(SerialHandle device) {
    pollfd p{device, POLLIN, 0};
    // poll ignores a negative descriptor and would report no hangup, hence the test before it.
    return device < 0 ||
           (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
}

}  // namespace xrv::platform
