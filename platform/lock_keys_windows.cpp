/*
 * Maps a lock key to its Windows virtual key and reads the toggle bit with GetKeyState. That state
 * follows the keyboard messages the calling thread has taken from its queue, so ask from the
 * thread that runs the event loop.
 */
#include <windows.h>

#include "platform/lock_keys.h"

namespace xrv::platform {

std::optional<bool> lockKeyOn(LockKey key) {
    int virtualKey = VK_CAPITAL;
    switch (key) {
        case LockKey::Kana:
            virtualKey = VK_KANA;
            break;
        case LockKey::CapsLock:
            virtualKey = VK_CAPITAL;
            break;
        case LockKey::NumLock:
            virtualKey = VK_NUMLOCK;
            break;
        case LockKey::ScrollLock:
            virtualKey = VK_SCROLL;
            break;
    }
    // The low bit is the key's toggle state.
    return (GetKeyState(virtualKey) & 1) != 0;
}

}  // namespace xrv::platform
