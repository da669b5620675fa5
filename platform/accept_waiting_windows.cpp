#include <winsock2.h>

#include "platform/accept_waiting.h"

namespace xrv::platform {

AcceptResult acceptWaiting(std::intptr_t listening) {
    AcceptResult result;
    const SOCKET taken = ::accept(static_cast<SOCKET>(listening), nullptr, nullptr);
    if (taken != INVALID_SOCKET) {
        result.descriptor = static_cast<std::intptr_t>(taken);
        return result;
    }
    const int code = WSAGetLastError();
    if (code != WSAEWOULDBLOCK) {
        result.error = code;
        result.outOfDescriptors = code == WSAEMFILE || code == WSAENOBUFS;
    }
    return result;
}

void closeAccepted(std::intptr_t descriptor) {
    ::closesocket(static_cast<SOCKET>(descriptor));
}

SpareDescriptor::SpareDescriptor() = default;
SpareDescriptor::~SpareDescriptor() = default;

// A Windows socket handle is no small number that a process runs out of: the pause alone.
void SpareDescriptor::shedWaitingConnection(std::intptr_t) {}

}  // namespace xrv::platform
