#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal whose slave side stands in for a serial device, in raw mode as
// QSerialPort leaves one it has opened.
struct PtyPair {
    int master = -1;
    int slave = -1;

    PtyPair() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        const char* name = ptsname(master);
        if (name != nullptr) slave = ::open(name, O_RDWR | O_NOCTTY);
        termios tio{};
        if (slave >= 0 && tcgetattr(slave, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(slave, TCSANOW, &tio);
        }
    }
    ~PtyPair() {
        closeMaster();
        if (slave >= 0) ::close(slave);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    termios slaveSettings() const {
        termios tio{};
        tcgetattr(slave, &tio);
        return tio;
    }
    void setSlave(const termios& tio) const { tcsetattr(slave, TCSANOW, &tio); }
};
