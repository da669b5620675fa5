#include "catalogue/item_form.h"

#include <algorithm>

#include "core/send_path.h"

namespace xrv {

std::string captionFor(const Caption& caption, std::string_view filePath,
                       std::optional<std::string_view> peerAddress) {
    // An edition with an empty peer text falls through to its ordinary caption even when a peer
    // address is given.
    if (peerAddress && !caption.peerText.empty()) {
        return std::string(caption.peerText) + std::string(*peerAddress);
    }
    std::string text(caption.text);
    if (caption.appendsFilePath) text.append(filePath);
    return text;
}

std::vector<std::string> numberEntries(int first, int last, bool twoDigit) {
    std::vector<std::string> entries;
    for (int n = first; n <= last; ++n) {
        entries.push_back(twoDigit ? twoDigits(n) : std::to_string(n));
    }
    return entries;
}

bool sendOrWarn(Session& session, const Encoded& command) {
    // This test also guards the dereference below, since a refused command has no line. True means
    // that the line was handed to sendLine, not that the switcher answered.
    if (!command) {
        session.notifier.show(session.edition.warningBox, command.refusal);
        return false;
    }
    sendLine(session, *command.line);
    return true;
}

ItemForm::ItemForm(Session& session, const CaptionText& caption)
    : session_(session),
      caption_(caption.names.of(session.edition)),
      slaveAddressGroup_(caption.slaveAddressGroup) {}

std::string ItemForm::caption(std::optional<std::string_view> peerAddress) const {
    return captionFor(caption_, session_.work.filePath, peerAddress);
}

const std::string& ItemForm::filePath() const {
    return session_.work.filePath;
}

std::vector<std::string> ItemForm::offOnEntries() const {
    const auto& entries = kOffOnEntries.of(session_.edition);
    return {entries.begin(), entries.end()};
}

bool ItemForm::hasSlaveAddressList() const {
    return session_.edition.hasSlaveAddress;
}

bool ItemForm::slaveAddressEnabled() const {
    // 1 is the position of "RS-485" in the serial dialog's list.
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
    // The clamped value is written back: a remembered 15 with 8 channels becomes 7 and stays 7.
    // `count` must be at least 1, as std::clamp needs its bounds in order.
    remembered = std::clamp(remembered, 0, count - 1);
    return remembered;
}

}  // namespace xrv
