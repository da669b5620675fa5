#include "links/serial_link.h"

#include "core/reply_handler.h"
#include "platform/serial_device.h"

namespace xrv {

ComDevices defaultComDevices() {
    return comDevicesOf(platform::comDevicePaths());
}

ComDevices comDevicesOf(const platform::ComDevicePaths& paths) {
    ComDevices devices;
    for (int i = 0; i < kComPortCount; ++i) devices[i] = QString::fromStdString(paths[i]);
    return devices;
}

SerialLink::SerialLink(Session& session, ComDevices devices, QObject* parent)
    : QObject(parent),
      session_(session),
      devices_(std::move(devices)),
      lines_(static_cast<std::size_t>(session.edition.serialLineBufferSize)) {
    writeTimer_.setSingleShot(true);
    writeTimer_.setInterval(kSerialWriteTimeoutMs);
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::onReadyRead);
    connect(&port_, &QSerialPort::bytesWritten, this, &SerialLink::onBytesWritten);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialLink::onError);
    connect(&writeTimer_, &QTimer::timeout, this, &SerialLink::onWriteTimeout);
}

SerialLink::~SerialLink() {
    closeSerialLink();
}

int SerialLink::baudRate() const {
    return baudOverride_ > 0 ? baudOverride_ : session_.edition.serialBaudRate;
}

void SerialLink::openSerialLink() {
    const int index = session_.work.comPort;
    openDevice(index >= 0 && index < kComPortCount ? devices_[index] : QString());
}

// Everything is set before open(): a pseudo-terminal refuses even parity once it is open.
void SerialLink::configureBeforeOpen(const QString& path) {
    port_.setPortName(path);
    port_.setBaudRate(baudRate());
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::EvenParity);
    port_.setStopBits(QSerialPort::OneStop);
    // QSerialPort takes one flow-control mode; RTS/CTS here, XON/XOFF added on the handle.
    port_.setFlowControl(QSerialPort::HardwareControl);
}

void SerialLink::showFailure(std::string_view text) {
    session_.notifier.show(isNet(session_.edition) ? boxes::kNetError : boxes::kError, text);
}

void SerialLink::openDevice(const QString& path) {
    closeSerialLink();
    configureBeforeOpen(path);
    // Each step runs whatever the earlier ones gave, so a port that did not open shows all five.
    if (path.isEmpty() || !port_.open(QIODevice::ReadWrite)) showFailure(kMissFileOpen);
    if (!platform::isOpenSerialHandle(port_.handle())) showFailure(kMissMaskSet);
    if (!port_.isOpen() || !port_.clear(QSerialPort::AllDirections)) showFailure(kMissBufferSet);
    if (!platform::makeReadsReturnAtOnce(port_.handle())) showFailure(kMissTimeOutSet);
    if (!platform::addXonXoffFlowControl(port_.handle())) showFailure(kMissSetCommState);
    lines_.clear();
}

void SerialLink::closeSerialLink() {
    writeTimer_.stop();
    if (port_.isOpen()) {
        port_.clear(QSerialPort::AllDirections);
        port_.close();
    }
    lines_.clear();
}

void SerialLink::write(std::string_view framed) {
    if (!port_.isOpen()) return;  // nothing is reported; the reply watchdog tells the operator
    port_.write(framed.data(), static_cast<qint64>(framed.size()));
    if (!writeTimer_.isActive()) writeTimer_.start();
}

void SerialLink::onBytesWritten() {
    if (port_.bytesToWrite() == 0) {
        writeTimer_.stop();
    } else {
        writeTimer_.start();  // the line is taking bytes: a fresh second for the rest
    }
}

void SerialLink::onWriteTimeout() {
    if (port_.isOpen() && port_.bytesToWrite() > 0) port_.clear(QSerialPort::Output);
}

void SerialLink::onReadyRead() {
    // A box shown by a reply may spin an event loop; the outer call keeps draining.
    if (draining_) return;
    draining_ = true;
    while (port_.isOpen() && port_.bytesAvailable() > 0) {
        const QByteArray chunk = port_.readAll();
        lines_.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())),
                    [this](std::string_view line) { handleReplyLine(session_, line); });
    }
    draining_ = false;
}

void SerialLink::onError(QSerialPort::SerialPortError error) {
    // Line-status and read errors are cleared and not reported; a vanished device ends the link
    // (its notifier would otherwise fire for ever).
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return;
    if (!port_.isOpen() || closing_ || !platform::serialDeviceHungUp(port_.handle())) return;
    closing_ = true;
    const QString reason = port_.errorString();
    // Closed once the port's own notification has returned.
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            closing_ = false;
            if (!port_.isOpen()) return;
            closeSerialLink();
            emit deviceLost(reason);
        },
        Qt::QueuedConnection);
}

}  // namespace xrv
