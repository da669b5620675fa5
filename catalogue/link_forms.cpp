#include "catalogue/link_forms.h"

#include <algorithm>
#include "core/text_mark.h"

namespace xrv {

namespace {

constexpr int kComPorts = 6;  // COM1..COM6

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace

int ChoiceForm::selection(int list) const {
    if (!choosable()) return -1;
    const auto chosen = chosen_.find(list);
    return chosen != chosen_.end() ? chosen->second : current(list);
}

void ChoiceForm::choose(int list, int index) {
    if (!choosable() || !valid(list, index)) return;
    chosen_[list] = index;
    // Under AppliedOnOk the pick stays in chosen_ until ok. With a moment other than the two named
    // here it is in force at once, and ok stores it.
    if (moment() == ChoiceMoment::AppliedOnOk) return;
    apply(list, index);
    if (moment() == ChoiceMoment::StoredAtChoice) store();
}

void ChoiceForm::ok() {
    if (moment() == ChoiceMoment::StoredAtChoice) return;
    if (moment() == ChoiceMoment::AppliedOnOk) {
        // Lists the user never touched have no entry in chosen_, so their values stay as they are.
        for (const auto& [list, index] : chosen_) apply(list, index);
    }
    store();
}

std::vector<ChoiceList> InterfaceForm::lists() const {
    return {{"Interface", edition_.interfaceEntries}};
}

int InterfaceForm::current(int) const {
    return session_.work.interfaceKind;
}

bool InterfaceForm::valid(int, int index) const {
    return inRange(index, static_cast<int>(edition_.interfaceEntries.size()));
}

void InterfaceForm::apply(int, int index) {
    session_.work.interfaceKind = index;
}

void InterfaceForm::store() {
    store_.writeInt(edition_.interfaceKey, session_.work.interfaceKind);
    // A serial link that has already been started is left alone, so storing the choice again does
    // not start it twice.
    if (session_.work.interfaceKind == kInterfaceSerial && !links_.serialStarted())
        links_.startSerial();
}

std::vector<ChoiceList> SerialForm::lists() const {
    std::vector<ChoiceList> out{{"COM Port", {}}};
    for (int port = 0; port < kComPorts; ++port) {
        const ComDeviceState device = links_.comDevice(port);
        out[0].entries.push_back("COM " + std::to_string(port + 1));
        out[0].notes.push_back(
            Message(device.present ? kDevicePresentNote : kDeviceMissingNote, {device.device}));
    }
    if (session_.edition.hasSlaveAddress) out.push_back({"Interface", {"RS-232C", "RS-485"}});
    return out;
}

int SerialForm::current(int list) const {
    return list == Port ? session_.work.comPort : session_.work.rsControl;
}

bool SerialForm::valid(int list, int index) const {
    if (list == Port) return inRange(index, kComPorts);
    // Without a slave address the second list is not offered, so an index for it is refused and
    // rsControl stays untouched.
    return list == Control && session_.edition.hasSlaveAddress && inRange(index, 2);
}

void SerialForm::apply(int list, int index) {
    (list == Port ? session_.work.comPort : session_.work.rsControl) = index;
}

void SerialForm::store() {
    links_.restartSerial();
    store_.writeInt(edition_.comPortKey, session_.work.comPort);
    if (session_.edition.hasSlaveAddress)
        store_.writeInt(edition_.rsControlKey, session_.work.rsControl);
}

std::vector<ChoiceList> ModelForm::lists() const {
    ChoiceList list{"Model", {}};
    for (const ModelRow& model : kModels) list.entries.emplace_back(model.name);
    return {list};
}

int ModelForm::current(int) const {
    return session_.image.model;
}

bool ModelForm::valid(int, int index) const {
    return validModel(index);
}

void ModelForm::apply(int, int index) {
    // Picking the model already in force must not mark the image modified.
    if (index == session_.image.model) return;
    session_.image.model = index;
    session_.work.modified = 1;
}

void ModelForm::store() {
    store_.writeInt(edition_.modelKey, session_.image.model);
}

std::vector<ChoiceList> ClientServerForm::lists() const {
    return {{XRV_TEXT("LinkDialog", "選択"), {"Client", "Server"}}};
}

bool ClientServerForm::valid(int, int index) const {
    return inRange(index, 2);
}

void ClientServerForm::apply(int, int index) {
    mode_ = index;
    // This is the form's own callback, which hides the base class's map of the same name.
    chosen_(index);
}

void ClientServerForm::store() {
    store_.writeInt(edition_.clientServerKey, mode_);
}

std::vector<std::string> TcpIpForm::rows() const {
    std::vector<std::string> out;
    for (const HostAddress& host : hosts_.hosts) out.push_back(hostRow(host));
    return out;
}

std::optional<HostAddress> TcpIpForm::selectedHost() const {
    if (!inRange(hosts_.selected, hosts_.count())) return std::nullopt;
    return hosts_.hosts[static_cast<std::size_t>(hosts_.selected)];
}

void TcpIpForm::editPort(std::string_view text) {
    session_.work.tcpPort = std::string(text.substr(0, kTcpPortTextLength));
}

HostAddress TcpIpForm::chooseRow(int row) {
    // A row outside the list stores nothing; the answer is the host selected so far, or a default
    // address without one.
    if (!inRange(row, hosts_.count())) return selectedHost().value_or(HostAddress{});
    hosts_.selected = row;
    store_.writeInt(edition_.selectedHostKey, row);
    return hosts_.hosts[static_cast<std::size_t>(row)];
}

void TcpIpForm::storeHost(int host) {
    const HostAddress& address = hosts_.hosts[static_cast<std::size_t>(host)];
    for (int octet = 0; octet < 4; ++octet)
        store_.writeInt(hostKey(host, octet), address.octets[static_cast<std::size_t>(octet)]);
}

bool TcpIpForm::add(const std::optional<HostAddress>& address) {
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
    storeHost(hosts_.count() - 1);
    return true;
}

int TcpIpForm::remove(int row) {
    if (!inRange(row, hosts_.count())) return -1;
    hosts_.hosts.erase(hosts_.hosts.begin() + row);
    const int last = hosts_.count() - 1;
    // The host that moves into the gap is shown, or else the new last one: of four hosts, removing
    // row 1 shows 1, removing row 3 shows 2.
    int shown = std::min(row, last);
    if (edition_.hostAfterDelete == HostAfterDelete::SameHostElseLast) {
        const int before = hosts_.selected;
        // Keeps the same host selected: with host 3 selected, removing row 1 shifts it to 2. When
        // the selected host itself goes, the new last one takes over.
        shown = before < row ? before : before > row ? before - 1 : last;
        shown = std::min(shown, last);
    }
    // An emptied list returns -1 to the caller but keeps 0 here, so the next host added becomes
    // the selected one.
    hosts_.selected = std::max(shown, 0);
    store_.writeInt(edition_.hostCountKey, hosts_.count());
    store_.writeInt(edition_.selectedHostKey, hosts_.selected);
    // Hosts behind the gap moved up by one, so their keys are rewritten; those before the row are
    // unchanged.
    for (int host = row; host < hosts_.count(); ++host) storeHost(host);
    return shown;
}

void TcpIpForm::connectHost() {
    if (tcpInUse(session_)) return;
    // With no host the link refuses the empty address, as it refuses an unusable port.
    const std::optional<HostAddress> host = selectedHost();
    links_.connectHost(host ? dialledAddress(*host) : std::string());
}

void TcpIpForm::disconnectHost() {
    if (tcpInUse(session_)) links_.disconnectHost();
}

void TcpIpForm::ok() {
    store_.writeText(edition_.tcpPortKey, session_.work.tcpPort);
}

}  // namespace xrv
