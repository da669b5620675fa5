/*
 * Passes the dialogs' requests on to the serial link and the TCP client, and keeps the one
 * callback told of connection changes.
 */
#include "links/program_links.h"

#include "platform/com_ports.h"

namespace xrv {

ProgramLinks::ProgramLinks(SerialLink& serial, TcpClientLink& client)
    : serial_(serial), client_(client) {
    QObject::connect(&client_, &TcpClientLink::connectionChanged, &client_, [this] {
        if (changed_) changed_();
    });
}

void ProgramLinks::startSerial() {
    serial_.openSerialLink();
    // Set even if the port did not open: it records that a start was made.
    serialStarted_ = true;
}

void ProgramLinks::restartSerial() {
    serial_.closeSerialLink();
    startSerial();
}

void ProgramLinks::connectHost(const std::string& address) {
    client_.connectHost(QString::fromStdString(address));
}

void ProgramLinks::watchConnection(std::function<void()> changed) {
    changed_ = std::move(changed);
    // An empty function ends the watch and hides unrequested data again.
    client_.setUnrequestedDataShown(static_cast<bool>(changed_));
}

ComDeviceState ProgramLinks::comDevice(int port) const {
    // Ports count from 0, so port 2 is the third device.
    const std::string device = serial_.devices().at(static_cast<std::size_t>(port)).toStdString();
    return {device, platform::comDevicePresent(device)};
}

}  // namespace xrv
