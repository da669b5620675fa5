#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpSocket>
#include <QTest>
#include <memory>

namespace xrv::testing {

// A loopback port where a connect stays under way: a socket that listens with no backlog and
// never accepts. Its one queue place is taken at once, so the connects that follow get no
// answer until the listener goes.
class PendingListener {
  public:
    PendingListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd_, 0) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        filler_ = std::make_unique<QTcpSocket>();
        filler_->connectToHost(QStringLiteral("127.0.0.1"), port_);
        filled_ = filler_->waitForConnected(2000);
    }
    ~PendingListener() {
        filler_.reset();
        if (fd_ >= 0) ::close(fd_);
    }
    PendingListener(const PendingListener&) = delete;
    PendingListener& operator=(const PendingListener&) = delete;

    bool ready() const { return filled_; }
    quint16 port() const { return port_; }

  private:
    int fd_ = -1;
    quint16 port_ = 0;
    std::unique_ptr<QTcpSocket> filler_;
    bool filled_ = false;
};

}  // namespace xrv::testing
