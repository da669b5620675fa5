#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/sim_process.h"

namespace xrv::testing {

// The virtual switcher on a pseudo-terminal of its own, with a log of every line.
class LoggedPtySim {
  public:
    explicit LoggedPtySim(const QStringList& extraArguments = {})
        : logPath_(dir_.filePath(QStringLiteral("sim.log"))),
          sim_(QStringList{"--pty", "--log", logPath_} + extraArguments) {}

    QString device() const { return sim_.device(); }
    quint16 tcpPort() const { return sim_.tcpPort(); }  // with "--listen"
    QString log() const {
        QFile file(logPath_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

  private:
    QTemporaryDir dir_;
    QString logPath_;
    SimProcess sim_;
};

}  // namespace xrv::testing
