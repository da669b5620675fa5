/*
 * Takes waiting connections with accept4, retried when a signal interrupts it, and marks them
 * close-on-exec. A plain accept reports the outcome; shedding gives up a descriptor held on
 * /dev/null to make room for one.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/accept_waiting.h"

namespace xrv::platform {

namespace {

int openSpare() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

int acceptOne(std::intptr_t listening) {
    int fd;
    do {
        fd = ::accept4(static_cast<int>(listening), nullptr, nullptr, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

AcceptResult acceptWaiting(std::intptr_t listening) {
    // An empty queue leaves descriptor -1 and error 0, so it does not read as a failure.
    AcceptResult result;
    const int fd = acceptOne(listening);
    if (fd >= 0) {
        result.descriptor = fd;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
        result.error = errno;
        result.outOfDescriptors =
            errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
    }
    return result;
}

void closeAccepted(std::intptr_t descriptor) {
    ::close(static_cast<int>(descriptor));
}

SpareDescriptor::SpareDescriptor() : fd_(openSpare()) {}

SpareDescriptor::~SpareDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

void SpareDescriptor::shedWaitingConnection(std::intptr_t listening) {
    // The spare goes first, since accept4 needs its number; if reopening fails, fd_ is -1 and the
    // next call tries again.
    if (fd_ >= 0) ::close(fd_);
    const int fd = acceptOne(listening);
    if (fd >= 0) ::close(fd);
    fd_ = openSpare();
}

}  // namespace xrv::platform
