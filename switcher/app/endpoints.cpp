#include "endpoints.h"

#include <stdio.h>

#include <QTcpSocket>

#include "sim_log.h"

namespace xrvsim {

void announce(const QString& line) {
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    fflush(stdout);
}

TcpListener::TcpListener(Bus& bus, const Pacing& pacing, SimLog& log, QObject* parent)
    : QObject(parent), bus_(bus), pacing_(pacing), log_(log) {
    connect(&server_, &QTcpServer::newConnection, this, &TcpListener::accept);
}

bool TcpListener::listen(const HostPort& where, QString& error) {
    QHostAddress address;
    // setAddress() parses numeric addresses and looks nothing up, so a host name is refused here.
    if (!address.setAddress(where.host)) {
        error = "--listen: " + where.host + " is not an IP address";
        return false;
    }
    if (!server_.listen(address, where.port)) {
        error = "cannot listen on " + where.host + ':' + QString::number(where.port) + ": " +
                server_.errorString();
        return false;
    }
    // Announces the port actually bound: with port 0 the system picks a free one, which a caller
    // can learn from this line.
    announce("listen " + where.host + ':' + QString::number(server_.serverPort()));
    return true;
}

void TcpListener::accept() {
    // Several connections may be pending by the time this slot runs, so the queue is emptied each
    // time.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto* link = new TcpByteLink(socket);
        auto* session = new LineSession(link, bus_, pacing_, log_, "tcp:" + link->peerName(), this);
        // Deleted later, not at once, because finished() is emitted from inside the session's own
        // handler.
        connect(session, &LineSession::finished, session, &QObject::deleteLater);
    }
}

Dialer::Dialer(std::unique_ptr<Bus> bus, int unitNumber, const HostPort& server,
               const QString& from, const Pacing& pacing, SimLog& log, QObject* parent)
    : QObject(parent),
      bus_(std::move(bus)),
      unitNumber_(unitNumber),
      server_(server),
      from_(from),
      pacing_(pacing),
      log_(log) {
    retry_.setSingleShot(true);
    retry_.setInterval(250);
    connect(&retry_, &QTimer::timeout, this, [this] {
        QString error;
        if (!dial(error)) retry_.start();
    });
}

bool Dialer::start(QString& error) {
    return dial(error);
}

bool Dialer::dial(QString& error) {
    auto* socket = new QTcpSocket(this);
    if (!from_.isNull() && !socket->bind(from_)) {
        error = "--dial-from: cannot dial from " + from_.toString() + ": " + socket->errorString();
        socket->deleteLater();
        return false;
    }
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        connectedOnce_ = true;
        socket->disconnect(this);
        auto* link = new TcpByteLink(socket);
        const QString where = server_.host + ':' + QString::number(server_.port);
        auto* session = new LineSession(link, *bus_, pacing_, log_,
                                        "dial:" + where + "#" + QString::number(unitNumber_), this);
        connect(session, &LineSession::finished, session, &QObject::deleteLater);
        announce("dial " + where + " unit " + QString::number(unitNumber_));
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        socket->deleteLater();
        if (!connectedOnce_) retry_.start();
    });
    socket->connectToHost(server_.host, server_.port);
    return true;
}

}  // namespace xrvsim
