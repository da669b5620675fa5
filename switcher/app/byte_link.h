#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

class QSocketNotifier;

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

// A non-blocking terminal descriptor (pseudo-terminal master or serial device). Writes that the
// terminal cannot take at once wait in order until it can.
class FdByteLink : public ByteLink {
    Q_OBJECT
  public:
    // Takes ownership of `fd`.
    explicit FdByteLink(int fd, QObject* parent = nullptr);
    ~FdByteLink() override;
    void writeBytes(const QByteArray& bytes) override;
    void closeLink() override {}
    bool canClose() const override { return false; }

  private:
    void readReady();
    void flush();

    int fd_;
    QSocketNotifier* readNotifier_;
    QSocketNotifier* writeNotifier_;
    QByteArray pending_;
};

}  // namespace xrvsim
