#include "platform/lock_keys.h"

namespace xrv::platform {

// X11 and Wayland tell the lock state only through libraries the programs do not take.
std::optional<bool> lockKeyOn(LockKey) {
    return std::nullopt;
}

}  // namespace xrv::platform
