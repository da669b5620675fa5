#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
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
