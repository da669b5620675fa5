/*
 * Gives callers the socket header's SOMAXCONN without their including that header.
 */
#include <sys/socket.h>

#include "platform/listen_backlog.h"

namespace xrv::platform {

int maxListenBacklog() {
    return SOMAXCONN;
}

}  // namespace xrv::platform
