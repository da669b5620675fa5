#pragma once

#include <optional>

namespace xrv::platform {

enum class LockKey { Kana, CapsLock, NumLock, ScrollLock };

// Whether the lock is on; nothing where the window system does not tell.
std::optional<bool> lockKeyOn(LockKey key);

}  // namespace xrv::platform
