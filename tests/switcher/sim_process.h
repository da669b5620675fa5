#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <string>

namespace xrvsim::testing {

// Qt's sockets and processes want an application object; one serves every test.
inline void ensureApp() {
    static int argc = 1;
    static char name[] = "switcher_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    (void)app;
}

// The real xrvsim binary, started with the given options; stopped with SIGTERM at the end.
class SimProcess {
  public:
    explicit SimProcess(const QStringList& args) {
        ensureApp();
        process_.start(QStringLiteral(XRVSIM_PATH), args);
        QElapsedTimer waited;
        waited.start();
        while (!ready_ && waited.elapsed() < 5000 && process_.state() != QProcess::NotRunning) {
            if (!process_.canReadLine()) process_.waitForReadyRead(100);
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

    bool ready() const { return ready_; }
    const QStringList& readyLines() const { return readyLines_; }
    // The value after "<kind> " on the first ready line of that kind.
    QString endpoint(const QString& kind) const {
        for (const QString& line : readyLines_)
            if (line.startsWith(kind + ' ')) return line.mid(kind.size() + 1);
        return {};
    }
    quint16 tcpPort() const { return endpoint("listen").section(':', -1).toUShort(); }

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

// A TCP peer that records each read as it arrives.
class TcpPeer {
  public:
    explicit TcpPeer(quint16 port) {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        connected_ = socket_.waitForConnected(3000);
    }
    bool connected() const { return connected_; }
    void send(const std::string& bytes) {
        socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket_.waitForBytesWritten(1000);
    }
    // Reads until `lines` line ends have arrived or `ms` have passed; returns what came.
    std::string readLines(int lines, int ms = 3000) {
        QElapsedTimer t;
        t.start();
        while (countLf(pending_) < lines && t.elapsed() < ms) {
            if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(ms - t.elapsed())) break;
            const QByteArray chunk = socket_.readAll();
            ++reads_;
            pending_ += chunk.toStdString();
        }
        std::string out;
        out.swap(pending_);
        return out;
    }
    std::string exchange(const std::string& line) {
        send(line);
        return readLines(1);
    }
    // True when nothing arrives within `ms`.
    bool quietFor(int ms) { return !socket_.waitForReadyRead(ms) && socket_.bytesAvailable() == 0; }
    int reads() const { return reads_; }
    QTcpSocket& socket() { return socket_; }

  private:
    static int countLf(const std::string& s) {
        int n = 0;
        for (char c : s) n += c == '\n';
        return n;
    }
    QTcpSocket socket_;
    std::string pending_;
    bool connected_ = false;
    int reads_ = 0;
};

}  // namespace xrvsim::testing
