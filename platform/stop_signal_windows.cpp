/*
 * Turns console control events into a manual-reset event that stays set until takeStopSignal
 * resets it. Windows runs the handler on a thread of its own, so the event has to exist before the
 * handler is installed.
 */
#include <windows.h>

#include "platform/stop_signal.h"

namespace xrv::platform {

namespace {

HANDLE stopEvent = nullptr;

BOOL WINAPI onConsoleEvent(DWORD) {
    ::SetEvent(stopEvent);
    // TRUE marks the event as handled, so the default handler does not end the process on Ctrl+C.
    return TRUE;
}

}  // namespace

std::intptr_t watchStopSignal() {
    if (stopEvent != nullptr) return reinterpret_cast<std::intptr_t>(stopEvent);
    stopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stopEvent == nullptr) return -1;
    if (!::SetConsoleCtrlHandler(onConsoleEvent, TRUE)) return -1;
    return reinterpret_cast<std::intptr_t>(stopEvent);
}

void takeStopSignal() {
    if (stopEvent != nullptr) ::ResetEvent(stopEvent);
}

}  // namespace xrv::platform
