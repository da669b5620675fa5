#include <QSerialPort>

#include "links/serial_device.h"

namespace xrv {

namespace {

class SerialPortDevice : public SerialDevice {
  public:
    SerialPortDevice() {
        connect(&port_, &QSerialPort::readyRead, this, &SerialDevice::readyRead);
        connect(&port_, &QSerialPort::bytesWritten, this, &SerialDevice::bytesWritten);
        connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            // Line-status errors are cleared by the port and not reported.
            if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError) emit failed();
        });
    }

    // Everything is set before open(): a pseudo-terminal refuses even parity once it is open.
    bool open(const QString& path, int baud) override {
        port_.setPortName(path);
        port_.setBaudRate(baud);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::EvenParity);
        port_.setStopBits(QSerialPort::OneStop);
        // QSerialPort takes one flow-control mode; XON/XOFF is added on the handle.
        port_.setFlowControl(QSerialPort::HardwareControl);
        return port_.open(QIODevice::ReadWrite);
    }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    platform::SerialHandle handle() const override { return port_.handle(); }
    // QSerialPort watches its device from open() on.
    bool watchReceived() override { return platform::isOpenSerialHandle(port_.handle()); }
    bool resetBuffers() override {
        return port_.isOpen() && port_.clear(QSerialPort::AllDirections);
    }
    bool setReadTimeouts() override { return platform::makeReadsReturnAtOnce(port_.handle()); }
    void discardOutput() override { port_.clear(QSerialPort::Output); }

    void write(const QByteArray& bytes) override { port_.write(bytes); }
    qint64 bytesToWrite() const override { return port_.bytesToWrite(); }
    QByteArray readAll() override { return port_.readAll(); }
    QString errorString() const override { return port_.errorString(); }

  private:
    QSerialPort port_;
};

}  // namespace

std::unique_ptr<SerialDevice> makeSerialDevice() {
    return std::make_unique<SerialPortDevice>();
}

}  // namespace xrv
