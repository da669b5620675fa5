/*
 * Gives callers Winsock's SOMAXCONN without their including the Windows headers.
 */
#include <winsock2.h>

#include "platform/listen_backlog.h"

namespace xrv::platform {

int maxListenBacklog() {
    return SOMAXCONN;
}

}  // namespace xrv::platform
