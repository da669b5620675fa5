#include "catalogue/item_form.h"

#include <algorithm>

#include "core/send_path.h"

namespace xrv {

std::string captionFor(const CaptionText& text, const Edition& edition, std::string_view filePath,
                       std::optional<std::string_view> peerAddress) {
    if (!isNet(edition)) {
        std::string caption(text.setText);
        if (text.setAppendsFilePath) caption.append(filePath);
        return caption;
    }
    if (!peerAddress) return std::string(text.netTitle);
    return std::string(text.netPeerText) + std::string(*peerAddress);
}

std::vector<std::string> numberEntries(int first, int last, bool twoDigit) {
    std::vector<std::string> entries;
    for (int n = first; n <= last; ++n) {
        entries.push_back(twoDigit ? twoDigits(n) : std::to_string(n));
    }
    return entries;
}

const BoxStyle& warningStyle(const Edition& edition) {
    return isNet(edition) ? boxes::kNetWarning : boxes::kWarning;
}

bool sendOrWarn(Session& session, const Encoded& command) {
    if (!command) {
        session.notifier.show(warningStyle(session.edition), command.refusal);
        return false;
    }
    sendLine(session, *command.line);
    return true;
}

ItemForm::ItemForm(Session& session, const CaptionText& caption)
    : session_(session), caption_(caption) {}

std::string ItemForm::caption(std::optional<std::string_view> peerAddress) const {
    return captionFor(caption_, session_.edition, session_.work.filePath, peerAddress);
}

bool ItemForm::hasSlaveAddressList() const {
    return session_.edition.hasSlaveAddress;
}

bool ItemForm::slaveAddressEnabled() const {
    return hasSlaveAddressList() && session_.work.rsControl == 1;
}

std::vector<std::string> ItemForm::slaveAddressEntries() const {
    if (!hasSlaveAddressList()) return {};
    return numberEntries(0, kSlaveAddresses - 1, true);
}

int ItemForm::slaveAddressIndex() const {
    return session_.work.slaveAddress;
}

void ItemForm::chooseSlaveAddress(int index) {
    if (!slaveAddressEnabled() || index < 0 || index >= kSlaveAddresses) return;
    // A run's remaining steps go to the switcher it started with.
    if (session_.work.setAllCounter != 0) return;
    session_.work.slaveAddress = index;
}

int ItemForm::clampedChannel(int& remembered, int count) const {
    remembered = std::clamp(remembered, 0, count - 1);
    return remembered;
}

}  // namespace xrv
