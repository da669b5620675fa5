#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>

namespace xrv::testing {

// The real xrvsim binary. Its start is awaited with the event loop running, so that links of
// the test process (a listening server above all) keep working meanwhile.
class RunningSim {
  public:
    explicit RunningSim(const QStringList& args) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(XRVSIM_PATH), args);
        (void)QTest::qWaitFor(
            [this] {
                while (process_.canReadLine()) {
                    const QString line = QString::fromLocal8Bit(process_.readLine()).trimmed();
                    if (line == "ready")
                        ready_ = true;
                    else
                        lines_ << line;
                }
                return ready_ || process_.state() == QProcess::NotRunning;
            },
            5000);
    }
    ~RunningSim() {
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }
    bool ready() const { return ready_; }
    // The value after "<kind> " on the first ready line of that kind.
    QString endpoint(const QString& kind) const {
        for (const QString& line : lines_) {
            if (line.startsWith(kind + ' ')) return line.mid(kind.size() + 1);
        }
        return {};
    }
    quint16 tcpPort() const { return endpoint("listen").section(':', -1).toUShort(); }

  private:
    QProcess process_;
    QStringList lines_;
    bool ready_ = false;
};

}  // namespace xrv::testing
