/*
 * Takes SIGINT and SIGTERM out of the signal handler through a pipe, whose read end wakes the
 * event loop to emit stopRequested with the signal's number.
 */
#include "posix/signal_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace xrvsim {
namespace {

int pipeFds[2] = {-1, -1};

// Does nothing but write(), which is allowed in a signal handler; Qt calls and memory allocation
// are not.
void onSignal(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &byte, 1);
}

}  // namespace

SignalWatch::SignalWatch(QObject* parent) : QObject(parent) {}

bool SignalWatch::install() {
    // The pipe exists before the handlers are installed, so onSignal has a valid descriptor. It is
    // non-blocking so that a full pipe cannot hang the handler.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(pipeFds[0], &byte, 1) == 1) emit stopRequested(byte);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

}  // namespace xrvsim
