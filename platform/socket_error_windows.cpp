/*
 * Winsock counterpart: errors come from WSAGetLastError, not errno, so ask before another socket
 * call.
 */
#include <winsock2.h>

#include "platform/socket_error.h"

namespace xrv::platform {

int lastSocketError() {
    return WSAGetLastError();
}

bool wouldBlock(int code) {
    return code == WSAEWOULDBLOCK;
}

}  // namespace xrv::platform
