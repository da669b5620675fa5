#pragma once

namespace xrv::platform {

// The system's number for why the calling thread's last socket call failed (errno, or
// WSAGetLastError on Windows), as the operator would look it up.
int lastSocketError();

// True for the number of a call that found nothing to do yet (it would have had to wait),
// which is no failure.
bool wouldBlock(int code);

}  // namespace xrv::platform
