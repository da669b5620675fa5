#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

namespace xrv::testing {

// The real xrvsim binary (XRVSIM_PATH), started with the given options. Its start is awaited
// with the event loop running, so that the test's own links (a listening server above all)
// keep working meanwhile. Stopped with SIGTERM at the end.
class SimProcess {
  public:
    explicit SimProcess(const QStringList& args) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(XRVSIM_PATH), args);
        const QDeadlineTimer deadline(5000);
        while (!ready_ && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (!process_.canReadLine()) process_.waitForReadyRead(10);
            while (process_.canReadLine()) {
                const QString line = QString::fromLocal8Bit(process_.readLine()).trimmed();
                if (line == "ready")
                    ready_ = true;
                else
                    readyLines_ << line;
            }
        }
    }
    ~SimProcess() { stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool ready() const { return ready_; }
    const QStringList& readyLines() const { return readyLines_; }
    // The value after "<kind> " on the first ready line of that kind ("listen", "pty", ...).
    QString endpoint(const QString& kind) const {
        for (const QString& line : readyLines_)
            if (line.startsWith(kind + ' ')) return line.mid(kind.size() + 1);
        return {};
    }
    quint16 tcpPort() const { return endpoint("listen").section(':', -1).toUShort(); }
    QString device() const { return endpoint("pty"); }

    // SIGTERM, then the exit code (-1 if it did not end cleanly).
    int stop() {
        if (process_.state() == QProcess::NotRunning) return exitCode_;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(1000);
            return exitCode_ = -1;
        }
        return exitCode_ = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    QProcess& process() { return process_; }

  private:
    QProcess process_;
    QStringList readyLines_;
    bool ready_ = false;
    int exitCode_ = -1;
};

}  // namespace xrv::testing
