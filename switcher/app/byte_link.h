#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

namespace xrvsim {

// A byte stream to one peer: a TCP connection or a terminal's file descriptor.
class ByteLink : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void writeBytes(const QByteArray& bytes) = 0;
    virtual void closeLink() = 0;
    // Whether closing ends this link for good (a terminal is only ever reopened by its peer).
    virtual bool canClose() const = 0;

  signals:
    void received(const QByteArray& bytes);
    void closed();
};

class TcpByteLink : public ByteLink {
    Q_OBJECT
  public:
    // Takes ownership of `socket`.
    explicit TcpByteLink(QTcpSocket* socket, QObject* parent = nullptr);
    void writeBytes(const QByteArray& bytes) override;
    void closeLink() override;
    bool canClose() const override { return true; }
    QString peerName() const;

  private:
    QTcpSocket* socket_;
};

}  // namespace xrvsim
