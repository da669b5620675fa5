#include "links/tcp_client_link.h"

#include "core/reply_handler.h"
#include "core/send_path.h"
#include "links/tcp_common.h"

namespace xrv {

namespace {

// XRVSET receives at most this much at a time, keeping room for a terminator.
constexpr qint64 kXrvsetReceiveBytes = 399;

constexpr PerEdition<std::string_view> kConnectFailedText{
    .xrvset = kSocketConnectFailed,
    .xrvnet = kNetCannotConnect,
};

}  // namespace

TcpClientLink::TcpClientLink(Session& session, QObject* parent)
    : QObject(parent), session_(session) {}

TcpClientLink::~TcpClientLink() {
    release();
}

bool TcpClientLink::connected() const {
    return socket_ != nullptr && socket_->state() == QAbstractSocket::ConnectedState;
}

bool TcpClientLink::connecting() const {
    return socket_ != nullptr && !connected();
}

QString TcpClientLink::peerText() const {
    if (host_.isEmpty()) return {};
    return host_ + QLatin1Char(':') + QString::number(port_);
}

void TcpClientLink::show(const BoxStyle& style, const Message& text) {
    session_.notifier.show(style, text);
}

void TcpClientLink::connectHost(const QString& host) {
    if (session_.work.tcpConnected == 1 || socket_ != nullptr) return;
    const int port = leadingPort(session_.work.tcpPort);
    if (host.isEmpty() || !validPort(port)) {
        show(session_.edition.socketBox, kConnectFailedText.of(session_.edition));
        return;
    }
    host_ = host;
    port_ = static_cast<quint16>(port);
    connectFailure_.clear();
    socket_ = new QTcpSocket(this);
    session_.tcpConnecting = true;
    channel_ = std::make_unique<AnswerChannel>(
        socket_, static_cast<std::size_t>(session_.edition.tcpLineBufferSize));
    connect(socket_, &QTcpSocket::connected, this, &TcpClientLink::onConnected);
    connect(socket_, &QTcpSocket::disconnected, this, &TcpClientLink::onDisconnected);
    connect(socket_, &QTcpSocket::errorOccurred, this, &TcpClientLink::onError);
    connect(socket_, &QTcpSocket::readyRead, this, &TcpClientLink::onReadyRead);
    socket_->connectToHost(host, static_cast<quint16>(port));
}

void TcpClientLink::release() {
    session_.tcpConnecting = false;
    if (socket_ == nullptr) return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    channel_.reset();
}

// The connection is gone: the socket is closed and nothing can be sent until a new connect.
void TcpClientLink::closeDown() {
    tellLinkEvent(session_, peerText().toStdString(), kDisconnectedEvent);
    release();
    session_.tcpLines.clear();
    session_.work.tcpConnected = 0;
    // No answer can come on a closed connection; its own box has told the operator.
    session_.work.replyPending = 0;
    session_.work.replyPendingTicks = 0;
    emit connectionChanged(false);
}

void TcpClientLink::disconnectHost() {
    if (session_.work.tcpConnected != 1) {
        release();  // an attempt under way is given up without a box
        return;
    }
    closeDown();
    show(session_.edition.successBox, kSocketClosedOk);
}

void TcpClientLink::onConnected() {
    session_.tcpConnecting = false;
    session_.tcpLines.clear();
    session_.work.tcpConnected = 1;
    tellLinkEvent(session_, peerText().toStdString(), kConnectedEvent);
    show(session_.edition.successBox, kSocketConnectOk);
    emit connectionChanged(true);
}

void TcpClientLink::onDisconnected() {
    if (channel_ && channel_->waiting()) return;  // the answer wait reports it
    const bool unanswered = session_.work.replyPending != 0;
    closeDown();
    reportLinkFailure(session_, session_.edition.successBox, kSocketClosedOk, unanswered);
}

void TcpClientLink::onError(QAbstractSocket::SocketError error) {
    if (channel_ && channel_->waiting()) return;
    if (session_.work.tcpConnected != 1) {
        // The host and the system's reason, as it words it, on the box's second line.
        connectFailure_ = socket_->errorString();
        const std::string where = (host_ + QStringLiteral(":") + QString::number(port_) +
                                   QStringLiteral(": ") + connectFailure_)
                                      .toStdString();
        release();
        // Which failures get a text of their own: XRVNET tells the socket's own failure apart.
        if (isNet(session_.edition) && error == QAbstractSocket::SocketResourceError) {
            show(session_.edition.socketBox, withCode(kNetSocketFailed, error));
        } else {
            show(session_.edition.socketBox,
                 Message::joined({kConnectFailedText.of(session_.edition), where}));
        }
        emit connectionChanged(false);
        return;
    }
    // A host that closes in order is reported by the disconnected signal that follows.
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    const bool unanswered = session_.work.replyPending != 0;
    closeDown();
    reportLinkFailure(session_, session_.edition.errorBox, kSocketClosedByError, unanswered);
}

void TcpClientLink::onReadyRead() {
    if (draining_ || socket_ == nullptr) return;
    if (session_.edition.tcpWaitsForAnswer && !session_.pacedByReplies) {
        if (!channel_->waiting()) takeUnrequested();
        return;
    }
    handleReceivesNow();
}

void TcpClientLink::handleReceivesNow() {
    draining_ = true;
    char buffer[kXrvsetReceiveBytes];
    while (socket_ != nullptr && socket_->bytesAvailable() > 0) {
        const qint64 count = socket_->read(buffer, kXrvsetReceiveBytes);
        if (count < 0) {
            show(boxes::kError, kSocketReceiveFailed);
            break;
        }
        handleTcpChunk(session_, std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    draining_ = false;
}

void TcpClientLink::takeUnrequested() {
    draining_ = true;
    while (socket_ != nullptr && socket_->bytesAvailable() > 0) {
        const QByteArray bytes = channel_->readUnrequested(kUnrequestedReceiveBytes);
        const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        tellTraffic(session_, TrafficDirection::In, data);
        reportUnrequested(session_, unrequestedShown_, data);
    }
    draining_ = false;
}

bool TcpClientLink::sendTcp(std::string_view line) {
    if (!connected()) return false;
    if (session_.edition.tcpWaitsForAnswer && !session_.pacedByReplies) {
        // A late answer to an earlier command goes as unrequested data, before this command.
        channel_->collect();
        takeUnrequested();
        if (!connected()) {
            if (session_.work.tcpConnected == 1) closeDown();
            return false;
        }
    }
    if (socket_->write(line.data(), static_cast<qint64>(line.size())) < 0) return false;
    socket_->flush();
    return true;
}

AnswerWait TcpClientLink::awaitAnswer(int boundMs, const AnswerFilter& answers) {
    if (!connected() || channel_ == nullptr) {
        if (session_.work.tcpConnected == 1) closeDown();
        return {AnswerWait::Result::PeerGone, {}};
    }
    AnswerWait answer = channel_->await(boundMs, answers, [this](std::string_view line) {
        tellTraffic(session_, TrafficDirection::In, line);
        reportUnrequested(session_, unrequestedShown_, line);
    });
    // The send path tells the operator; the link closes as the close event would.
    if (answer.result == AnswerWait::Result::PeerGone) closeDown();
    return answer;
}

}  // namespace xrv
