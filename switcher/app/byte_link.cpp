#include "byte_link.h"

namespace xrvsim {

TcpByteLink::TcpByteLink(QTcpSocket* socket, QObject* parent) : ByteLink(parent), socket_(socket) {
    socket_->setParent(this);
    // Each write leaves as its own segment, so split replies arrive in pieces.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { emit received(socket_->readAll()); });
    connect(socket_, &QTcpSocket::disconnected, this, &ByteLink::closed);
}

void TcpByteLink::writeBytes(const QByteArray& bytes) {
    socket_->write(bytes);
    socket_->flush();
}

void TcpByteLink::closeLink() {
    socket_->disconnectFromHost();
}

QString TcpByteLink::peerName() const {
    return socket_->peerAddress().toString() + ':' + QString::number(socket_->peerPort());
}

}  // namespace xrvsim
