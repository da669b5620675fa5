/*
 * Opens a new pseudo-terminal or an existing serial device, sets it to raw bytes and runs a
 * LineSession on it. Both endpoints follow the same path: open the descriptor, configure it, wrap
 * it in an FdByteLink, then announce it once it can be used. Until the FdByteLink exists, each
 * error path has to close the descriptor itself.
 */
#include "posix/terminal_endpoints.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "endpoints.h"
#include "posix/fd_byte_link.h"

namespace xrvsim {
namespace {

QString errnoText() {
    return QString::fromLocal8Bit(strerror(errno));
}

// A baud of 0, which means --baud was not given, falls to the default of 9600.
speed_t speedOf(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B9600;
    }
}

bool setNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

PtyEndpoint::PtyEndpoint(Bus& bus, const Pacing& pacing, SimLog& log, QObject* parent)
    : QObject(parent), bus_(bus), pacing_(pacing), log_(log) {}

PtyEndpoint::~PtyEndpoint() {
    // The link is removed only if it still points to this device, since another process may have
    // replaced it in the meantime.
    if (!linkPath_.isEmpty() && QFileInfo(linkPath_).isSymLink() &&
        QFile::symLinkTarget(linkPath_) == devicePath_)
        QFile::remove(linkPath_);
    if (slaveFd_ >= 0) ::close(slaveFd_);
}

bool PtyEndpoint::open(const QString& linkPath, QString& error) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !setNonBlocking(master)) {
        // The error text is fetched before close(), which could change errno.
        error = "cannot create a pseudo-terminal: " + errnoText();
        if (master >= 0) ::close(master);
        return false;
    }
    const char* name = ptsname(master);
    devicePath_ = QString::fromLocal8Bit(name ? name : "");
    // Kept open for the endpoint's whole life. On Linux, reading the master fails with EIO when no
    // one has the slave open, and FdByteLink would take that as the end; this way peers can come
    // and go.
    slaveFd_ = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    termios tio{};
    if (slaveFd_ < 0 || tcgetattr(slaveFd_, &tio) != 0) {
        error = "cannot open the pseudo-terminal " + devicePath_ + ": " + errnoText();
        ::close(master);
        return false;
    }
    // Raw bytes both ways, so a peer that opens it without configuring it sees no echo.
    cfmakeraw(&tio);
    tcsetattr(slaveFd_, TCSANOW, &tio);

    if (!linkPath.isEmpty()) {
        const QFileInfo existing(linkPath);
        // exists() follows the link and is false for a dangling one, so isSymLink() is needed to
        // find and replace a link left by an earlier run.
        if (existing.exists() || existing.isSymLink()) {
            if (!existing.isSymLink()) {
                error = "--link: " + linkPath + " exists and is not a symbolic link";
                ::close(master);
                return false;
            }
            QFile::remove(linkPath);
        }
        if (!QFile::link(devicePath_, linkPath)) {
            error = "--link: cannot create " + linkPath;
            ::close(master);
            return false;
        }
        // Set only once the link has been made, so the destructor does not touch a path this
        // endpoint did not create.
        linkPath_ = linkPath;
    }
    // From here on the FdByteLink owns the master and closes it.
    new LineSession(new FdByteLink(master), bus_, pacing_, log_, "pty:" + devicePath_, this);
    announce("pty " + devicePath_);
    return true;
}

TtyEndpoint::TtyEndpoint(Bus& bus, const Pacing& pacing, SimLog& log, QObject* parent)
    : QObject(parent), bus_(bus), pacing_(pacing), log_(log) {}

bool TtyEndpoint::open(const QString& path, int baud, QString& error) {
    // Without O_NONBLOCK, open() could wait for a modem's carrier signal. O_NOCTTY keeps the
    // device from becoming the controlling terminal.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios tio{};
    if (fd < 0 || tcgetattr(fd, &tio) != 0) {
        error = "cannot open " + path + ": " + errnoText();
        if (fd >= 0) ::close(fd);
        return false;
    }
    cfmakeraw(&tio);
    // Must follow cfmakeraw(), which sets 8 data bits but clears parity. CLOCAL ignores the modem
    // control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD | PARENB;  // 8 data bits, even parity, 1 stop bit
    tio.c_cflag &= ~(PARODD | CSTOPB);
    cfsetispeed(&tio, speedOf(baud));
    cfsetospeed(&tio, speedOf(baud));
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        // A pseudo-terminal refuses parity; its bytes pass unchanged all the same.
        tio.c_cflag &= ~PARENB;
        tcsetattr(fd, TCSANOW, &tio);
    }
    auto* session = new LineSession(new FdByteLink(fd), bus_, pacing_, log_, "tty:" + path, this);
    // Passes the end of the session on as lost(), which openTerminalEndpoints turns into the end
    // of the program.
    connect(session, &LineSession::finished, this, &TtyEndpoint::lost);
    announce("tty " + path);
    return true;
}

}  // namespace xrvsim
