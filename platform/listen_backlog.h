#pragma once

namespace xrv::platform {

// The system's own maximum queue of connections waiting to be accepted (SOMAXCONN).
int maxListenBacklog();

}  // namespace xrv::platform
