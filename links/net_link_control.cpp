/*
 * Passes link commands on to the serial link and the TCP client, and relays the client's
 * connectionChanged to the callback set by watchConnection().
 */
#include "links/net_link_control.h"

namespace xrv {

NetLinkControl::NetLinkControl(SerialLink& serial, TcpClientLink& client)
    : serial_(serial), client_(client) {
    QObject::connect(&client_, &TcpClientLink::connectionChanged, &client_, [this] {
        if (changed_) changed_();
    });
}

void NetLinkControl::startSerial() {
    serial_.openSerialLink();
    serialStarted_ = true;
}

void NetLinkControl::restartSerial() {
    serial_.closeSerialLink();
    startSerial();
}

void NetLinkControl::connectHost(const std::string& address) {
    client_.connectHost(QString::fromStdString(address));
}

void NetLinkControl::watchConnection(std::function<void()> changed) {
    changed_ = std::move(changed);
    // Tests changed_ because changed has been moved from; an empty callback ends the watch and
    // turns the showing off.
    client_.setUnrequestedDataShown(static_cast<bool>(changed_));
}

}  // namespace xrv
