/*
 * Runs the dialogs that pick the link, the COM port, the model and the TCP host, and writes their
 * settings to the store. In the choice dialogs the session or its image holds the choice, and ok
 * writes whatever is in force there. The TCP dialog works differently: add, remove and chooseRow
 * write through at once, so that the stored count, selection and octet keys follow the HostList it
 * refers to.
 */
#include "catalogue/link_dialogs.h"

#include <algorithm>

namespace xrv {

const LinkDialogsEdition kXrvsetLinkDialogs{
    .interfaceKey = "Interface",
    .comPortKey = "com_port",
    .rsControlKey = "rs_control",
    .tcpPortKey = "port_no",
    .selectedHostKey = "select_no",
    .hostCountKey = "list_count",
    .modelKey = "xrv_model",
    .interfaceTitle = "インターフェイスの設定",
    .interfaceEntries = {"シリアル通信", "TCP/IP"},
    .serialTitle = "シリアル通信の設定",
    .modelTitle = "モデルの選択",
    .tcpIpTitle = "TCP/IPの設定",
};

namespace {

constexpr int kComPorts = 6;  // COM1..COM6

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

std::vector<ChoiceList> InterfaceDialog::lists() const {
    return {{"Interface", edition_.interfaceEntries}};
}

int InterfaceDialog::selection(int) const {
    return session_.work.interfaceKind;
}

void InterfaceDialog::choose(int, int index) {
    // The index is itself the stored value, so the order of the edition's entries fixes its
    // meaning.
    if (inRange(index, static_cast<int>(edition_.interfaceEntries.size())))
        session_.work.interfaceKind = index;
}

void InterfaceDialog::ok() {
    store_.writeInt(edition_.interfaceKey, session_.work.interfaceKind);
    // A serial link that was already started is left as it is; only the serial dialog's OK
    // restarts it.
    if (session_.work.interfaceKind == kInterfaceSerial && !links_.serialStarted())
        links_.startSerial();
}

std::vector<ChoiceList> SerialDialog::lists() const {
    std::vector<ChoiceList> out{{"COM Port", {}}};
    // The stored port is the list index, so "COM 1" is 0 and "COM 6" is 5.
    for (int port = 1; port <= kComPorts; ++port)
        out[0].entries.push_back("COM " + std::to_string(port));
    // The list positions match the List enum: Port is 0 and Control is 1. Editions without slave
    // addresses have only the first list.
    if (session_.edition.hasSlaveAddress) out.push_back({"Interface", {"RS-232C", "RS-485"}});
    return out;
}

int SerialDialog::selection(int list) const {
    return list == Port ? session_.work.comPort : session_.work.rsControl;
}

void SerialDialog::choose(int list, int index) {
    if (list == Port && inRange(index, kComPorts)) session_.work.comPort = index;
    if (list == Control && inRange(index, 2)) session_.work.rsControl = index;
}

void SerialDialog::ok() {
    // choose has already put the new port into the session, so the link can reopen on it before
    // the value is stored.
    links_.restartSerial();
    store_.writeInt(edition_.comPortKey, session_.work.comPort);
    if (session_.edition.hasSlaveAddress)
        store_.writeInt(edition_.rsControlKey, session_.work.rsControl);
}

std::vector<ChoiceList> ModelDialog::lists() const {
    return {{"Model", {"XRV-A", "XRV-B", "XRV-C"}}};
}

int ModelDialog::selection(int) const {
    return session_.image.model;
}

void ModelDialog::choose(int, int index) {
    // Choosing the current model again is no edit and must not mark the image modified.
    if (!validModel(index) || index == session_.image.model) return;
    session_.image.model = index;
    session_.work.modified = 1;
}

void ModelDialog::ok() {
    store_.writeInt(edition_.modelKey, session_.image.model);
}

std::vector<std::string> TcpIpDialog::rows() const {
    std::vector<std::string> out;
    for (const HostAddress& host : hosts_.hosts) out.push_back(hostRow(host));
    return out;
}

std::optional<HostAddress> TcpIpDialog::selectedHost() const {
    if (!inRange(hosts_.selected, hosts_.count())) return std::nullopt;
    return hosts_.hosts[static_cast<std::size_t>(hosts_.selected)];
}

void TcpIpDialog::editPort(std::string_view text) {
    // Keeps at most the first five characters, enough for 65535; whether they form a usable port
    // is not checked here.
    session_.work.tcpPort = std::string(text.substr(0, kTcpPortTextLength));
}

HostAddress TcpIpDialog::chooseRow(int row) {
    if (!inRange(row, hosts_.count())) return selectedHost().value_or(HostAddress{});
    hosts_.selected = row;
    store_.writeInt(edition_.selectedHostKey, row);
    return hosts_.hosts[static_cast<std::size_t>(row)];
}

void TcpIpDialog::storeHost(int host) {
    // `host` must be a valid index, as it is not checked here. Host 7 is written as ip07_0 to
    // ip07_3.
    const HostAddress& address = hosts_.hosts[static_cast<std::size_t>(host)];
    for (int octet = 0; octet < 4; ++octet)
        store_.writeInt(hostKey(host, octet), address.octets[static_cast<std::size_t>(octet)]);
}

bool TcpIpDialog::add(const std::optional<HostAddress>& address) {
    // This test comes first, so a full list is reported even when the address is incomplete too.
    if (hosts_.full()) {
        session_.notifier.show(boxes::kWarning, kHostListFullText);
        return false;
    }
    if (!address) {
        session_.notifier.show(boxes::kWarning, kAddressIncompleteText);
        return false;
    }
    hosts_.hosts.push_back(*address);
    store_.writeInt(edition_.hostCountKey, hosts_.count());
    // The new host is the last one: with three hosts before, the count becomes 4 and the keys are
    // those of host 3. The selection does not move.
    storeHost(hosts_.count() - 1);
    return true;
}

int TcpIpDialog::remove(int row) {
    if (!inRange(row, hosts_.count())) return -1;
    hosts_.hosts.erase(hosts_.hosts.begin() + row);
    // Removing row 2 of three selects row 1. Removing the only row gives min(0, -1) = -1 for the
    // list, while the stored selection stays at 0.
    const int shown = std::min(row, hosts_.count() - 1);
    hosts_.selected = std::max(shown, 0);
    store_.writeInt(edition_.hostCountKey, hosts_.count());
    store_.writeInt(edition_.selectedHostKey, hosts_.selected);
    // The hosts after the removed row moved up by one, so their keys are rewritten from there on.
    // The former last host's keys remain in the store, beyond the stored count.
    for (int host = row; host < hosts_.count(); ++host) storeHost(host);
    return shown;
}

void TcpIpDialog::connectHost() {
    // A call made while a connection is up does nothing, so the link is not asked to dial a second
    // time.
    if (session_.work.tcpConnected == 1) return;
    // With no host the link refuses the empty address, as it refuses an unusable port.
    const std::optional<HostAddress> host = selectedHost();
    links_.connectHost(host ? dialledAddress(*host) : std::string());
}

void TcpIpDialog::disconnectHost() {
    if (session_.work.tcpConnected == 1) links_.disconnectHost();
}

void TcpIpDialog::ok() {
    // editPort has already changed the port in the session; this only makes it last beyond the
    // run.
    store_.writeText(edition_.tcpPortKey, session_.work.tcpPort);
}

}  // namespace xrv
