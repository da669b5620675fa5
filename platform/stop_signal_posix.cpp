/*
 * Turns SIGINT and SIGTERM into bytes in a pipe whose read end the event loop watches. The handler
 * does no more than write, and takeStopSignal empties the pipe so that the loop can wait again.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/stop_signal.h"

namespace xrv::platform {

namespace {

int pipeEnds[2] = {-1, -1};

void onSignal(int) {
    const char byte = 0;
    // A full pipe drops the byte, which loses nothing: the bytes already there wake the loop.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
}

}  // namespace

std::intptr_t watchStopSignal() {
    if (pipeEnds[0] >= 0) return pipeEnds[0];
    // Non-blocking ends keep the handler from stalling and let the draining read stop once the
    // pipe is empty.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGINT, &action, nullptr) != 0 || ::sigaction(SIGTERM, &action, nullptr) != 0)
        return -1;
    return pipeEnds[0];
}

void takeStopSignal() {
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace xrv::platform
