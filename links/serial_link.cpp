#include "links/serial_link.h"

#include "core/reply_handler.h"
#include "core/send_path.h"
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
    : SerialLink(session, std::move(devices), makeSerialDevice(), parent) {}

SerialLink::SerialLink(Session& session, ComDevices devices, std::unique_ptr<SerialDevice> device,
                       QObject* parent)
    : QObject(parent),
      session_(session),
      devices_(std::move(devices)),
      device_(std::move(device)),
      lines_(static_cast<std::size_t>(session.edition.serialLineBufferSize)) {
    writeTimer_.setSingleShot(true);
    writeTimer_.setInterval(kSerialWriteTimeoutMs);
    connect(device_.get(), &SerialDevice::readyRead, this, &SerialLink::onReadyRead);
    connect(device_.get(), &SerialDevice::bytesWritten, this, &SerialLink::onBytesWritten);
    connect(device_.get(), &SerialDevice::failed, this, &SerialLink::onFailed);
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
    const bool known = index >= 0 && index < kComPortCount;
    openDevice(known ? devices_[index] : QString());
    if (known) comName_ = QStringLiteral("COM%1").arg(index + 1);
    if (device_->isOpen()) tellLinkEvent(session_, peerText().toStdString(), kConnectedEvent);
}

QString SerialLink::peerText() const {
    if (comName_.isEmpty()) return path_;
    return comName_ + QStringLiteral(" (") + path_ + QLatin1Char(')');
}

void SerialLink::showFailure(const Message& text) {
    session_.notifier.show(session_.edition.errorBox, text);
}

void SerialLink::openDevice(const QString& path) {
    closeSerialLink();
    session_.serialLost.reset();
    path_ = path;
    comName_.clear();
    // Each step runs whatever the earlier ones gave, so a port that did not open shows all five.
    if (path.isEmpty()) {
        showFailure(kMissFileOpen);
    } else if (!device_->open(path, baudRate())) {
        // The box's own text first; then the device and the system's reason, as it words it.
        showFailure(Message::joined(
            {kMissFileOpen, (path + QStringLiteral(": ") + device_->errorString()).toStdString()}));
    }
    if (!device_->watchReceived()) showFailure(kMissMaskSet);
    if (!device_->resetBuffers()) showFailure(kMissBufferSet);
    if (!device_->setReadTimeouts()) showFailure(kMissTimeOutSet);
    if (!platform::addXonXoffFlowControl(device_->handle())) showFailure(kMissSetCommState);
    lines_.clear();
}

void SerialLink::closeSerialLink() {
    writeTimer_.stop();
    if (device_->isOpen()) {
        tellLinkEvent(session_, peerText().toStdString(), kDisconnectedEvent);
        device_->resetBuffers();
        device_->close();
    }
    lines_.clear();
}

void SerialLink::write(std::string_view framed) {
    if (!device_->isOpen()) return;  // nothing is reported; the reply watchdog tells the operator
    device_->write(QByteArray(framed.data(), static_cast<qsizetype>(framed.size())));
    if (!writeTimer_.isActive()) writeTimer_.start();
}

void SerialLink::onBytesWritten() {
    if (device_->bytesToWrite() == 0) {
        writeTimer_.stop();
    } else {
        writeTimer_.start();  // the line is taking bytes: a fresh second for the rest
    }
}

void SerialLink::onWriteTimeout() {
    if (device_->isOpen() && device_->bytesToWrite() > 0) device_->discardOutput();
}

void SerialLink::onReadyRead() {
    // A box shown by a reply may spin an event loop; the outer call keeps draining.
    if (draining_) return;
    draining_ = true;
    for (QByteArray chunk; device_->isOpen() && !(chunk = device_->readAll()).isEmpty();) {
        lines_.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())),
                    [this](std::string_view line) { handleReplyLine(session_, line); });
    }
    draining_ = false;
}

void SerialLink::onFailed() {
    // A vanished device ends the link (its notifier would otherwise fire for ever); other
    // failures are left to the reply watchdog.
    if (!device_->isOpen() || closing_ || !platform::serialDeviceHungUp(device_->handle())) return;
    closing_ = true;
    const QString reason = device_->errorString();
    // Closed once the device's own notification has returned.
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            closing_ = false;
            if (!device_->isOpen()) return;
            const bool unanswered = session_.work.replyPending != 0;
            const Message failure = Message::joined(
                {kMissFileOpen, (peerText() + QStringLiteral(": ") + reason).toStdString()});
            closeSerialLink();
            session_.serialLost = failure;
            // A run under way ends at once on it, with the device's failure and its step.
            if (session_.holdLinkFailures)
                reportLinkFailure(session_, session_.edition.errorBox, failure, unanswered);
            emit deviceLost(reason);
        },
        Qt::QueuedConnection);
}

}  // namespace xrv
