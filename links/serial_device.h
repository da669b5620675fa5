#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/serial_device.h"

namespace xrv {

// The serial line under the link: QSerialPort where Qt has it, the Win32 communications API
// on Windows. Opening is split into the steps whose failures the link reports one by one.
class SerialDevice : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // At `baud`, 8 data bits, even parity, one stop bit, RTS/CTS handshake.
    virtual bool open(const QString& path, int baud) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual platform::SerialHandle handle() const = 0;
    // Asks to hear of received bytes.
    virtual bool watchReceived() = 0;
    // Sizes the queues where the system lets a program, and empties both.
    virtual bool resetBuffers() = 0;
    // Sets how reads wait, as this device reads; received bytes are heard of from then on.
    virtual bool setReadTimeouts() = 0;
    // Drops what the line has not taken yet.
    virtual void discardOutput() = 0;

    virtual void write(const QByteArray& bytes) = 0;
    virtual qint64 bytesToWrite() const = 0;
    // Empty when nothing has arrived.
    virtual QByteArray readAll() = 0;
    virtual QString errorString() const = 0;

  signals:
    void readyRead();
    void bytesWritten();
    // A read failed or the device reported an error it cannot go on from.
    void failed();
};

std::unique_ptr<SerialDevice> makeSerialDevice();

}  // namespace xrv
