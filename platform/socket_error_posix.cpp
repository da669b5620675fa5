/*
 * Reads errno, which a later call may overwrite, and recognises the would-wait codes.
 */
#include <cerrno>

#include "platform/socket_error.h"

namespace xrv::platform {

int lastSocketError() {
    return errno;
}

bool wouldBlock(int code) {
    // POSIX lets the two numbers differ, so both are tested.
    return code == EAGAIN || code == EWOULDBLOCK;
}

}  // namespace xrv::platform
