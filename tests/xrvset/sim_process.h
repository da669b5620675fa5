/*
 * Runs the simulator as a child process for the lifetime of the object. The constructor waits for
 * its "ready" line and takes the terminal's name from the output, and the destructor ends the
 * process.
 */
#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace xrv::testing {

// The virtual switcher on a pseudo-terminal of its own, with a log of every line.
class SimProcess {
  public:
    explicit SimProcess(const QStringList& extraArguments = {}) {
        logPath_ = dir_.filePath(QStringLiteral("sim.log"));
        process_.setProgram(QStringLiteral(XRVSIM_PATH));
        process_.setArguments(QStringList{"--pty", "--log", logPath_} + extraArguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        // On a failed start or a timeout the constructor just returns, leaving device() empty;
        // callers can test for that.
        if (!process_.waitForStarted(5000)) return;
        QByteArray out;
        const bool ended = QTest::qWaitFor(
            [&] {
                out += process_.readAllStandardOutput();
                // An early exit also ends the wait, so a simulator that fails at once does not
                // cost the full five seconds.
                return out.contains("ready\n") || process_.state() != QProcess::Running;
            },
            5000);
        if (!ended) return;
        for (const QByteArray& line : out.split('\n')) {
            if (line.startsWith("pty ")) device_ = QString::fromLocal8Bit(line.mid(4));
        }
    }
    ~SimProcess() {
        process_.terminate();
        // Asks politely first, and kills the process only if it is still running after three
        // seconds.
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }

    QString device() const { return device_; }
    QString log() const {
        QFile file(logPath_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

  private:
    QTemporaryDir dir_;
    QString logPath_;
    QProcess process_;
    QString device_;
};

}  // namespace xrv::testing
