#pragma once

#include <cstdint>

namespace xrv::platform {

// Turns the requests to stop (SIGINT and SIGTERM; on Windows Ctrl+C, Ctrl+Break and closing
// the console) into something an event loop can wait on: on POSIX the read end of a self-pipe
// (a socket notifier), on Windows a manual-reset event handle (a wait notifier). -1 when it
// cannot be set up. Once per process.
std::intptr_t watchStopSignal();

// Clears the request once the loop has seen it.
void takeStopSignal();

}  // namespace xrv::platform
