#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <memory>
#include <string_view>

#include "core/session.h"
#include "links/answer_channel.h"

namespace xrv {

// The TCP client link of both programs. XRVSET handles every receive at once through the TCP
// reply handler; XRVNET leaves replies for the answer wait after each command.
class TcpClientLink : public QObject {
    Q_OBJECT
  public:
    explicit TcpClientLink(Session& session, QObject* parent = nullptr);
    ~TcpClientLink() override;

    // Starts connecting to `host` on the port of session.work.tcpPort; the outcome is shown when
    // it arrives. Does nothing while connected or while an attempt is under way.
    void connectHost(const QString& host);
    // Closes the connection (while connected), or gives up an attempt under way.
    void disconnectHost();

    bool connected() const;
    bool connecting() const;
    // "192.0.2.10:10001": the host of the connection or the attempt, else the last one asked for.
    QString peerText() const;
    // The system's reason why the last attempt failed ("Connection refused"); empty when none did.
    QString connectFailure() const { return connectFailure_; }

    bool sendTcp(std::string_view line);
    AnswerWait awaitAnswer(int boundMs, const AnswerFilter& answers);

    // XRVNET: while its client dialog is open, data that no command waits for is shown as a box;
    // otherwise it is dropped.
    void setUnrequestedDataShown(bool shown) { unrequestedShown_ = shown; }

  signals:
    void connectionChanged(bool connected);

  private:
    void onConnected();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void onReadyRead();
    void handleReceivesNow();
    // XRVNET: data that no answer wait takes, shown while the dialog asks for it (not during a
    // run) and dropped otherwise.
    void takeUnrequested();
    void release();
    void closeDown();
    void show(const BoxStyle& style, const Message& text);

    Session& session_;
    QTcpSocket* socket_ = nullptr;
    std::unique_ptr<AnswerChannel> channel_;
    QString host_;
    quint16 port_ = 0;
    QString connectFailure_;
    bool unrequestedShown_ = false;
    bool draining_ = false;
};

}  // namespace xrv
