/*
 * Moves bytes between a non-blocking descriptor and the event loop. Incoming bytes are read when
 * the descriptor has some and passed on in a signal. Outgoing bytes join one buffer, and flush()
 * writes as much as the terminal takes and leaves the rest for the write notifier.
 */
#include "posix/fd_byte_link.h"

#include <errno.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace xrvsim {

FdByteLink::FdByteLink(int fd, QObject* parent)
    : ByteLink(parent),
      fd_(fd),
      readNotifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
      writeNotifier_(new QSocketNotifier(fd, QSocketNotifier::Write, this)) {
    // A terminal with room is writable nearly all the time, so an enabled notifier would fire
    // without pause while there is nothing to send.
    writeNotifier_->setEnabled(false);
    connect(readNotifier_, &QSocketNotifier::activated, this, &FdByteLink::readReady);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &FdByteLink::flush);
}

FdByteLink::~FdByteLink() {
    ::close(fd_);
}

void FdByteLink::readReady() {
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
        emit received(QByteArray(buffer, static_cast<int>(n)));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        // At end of file or after an error the descriptor can stay readable, so leaving the
        // notifier on would emit closed() again and again.
        readNotifier_->setEnabled(false);
        emit closed();
    }
}

void FdByteLink::writeBytes(const QByteArray& bytes) {
    pending_ += bytes;
    flush();
}

void FdByteLink::flush() {
    while (!pending_.isEmpty()) {
        const ssize_t n = ::write(fd_, pending_.constData(), pending_.size());
        if (n > 0) {
            pending_.remove(0, static_cast<int>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            pending_.clear();  // the terminal is gone; nobody can read these bytes
        } else {
            break;  // the terminal is full: wait until it takes more
        }
    }
    // Waits for room only while bytes are left.
    writeNotifier_->setEnabled(!pending_.isEmpty());
}

}  // namespace xrvsim
