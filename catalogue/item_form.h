#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/encoded.h"
#include "core/session.h"

namespace xrv {

// How a dialog names itself in each program.
struct CaptionText {
    std::string_view setText;        // XRVSET caption (a prefix when followed by the file path)
    bool setAppendsFilePath = true;  // XRVSET: `filePath` follows the text
    std::string_view netTitle;       // XRVNET, no destination peer chosen
    std::string_view netPeerText;    // XRVNET, followed directly by the peer's address
    std::string_view slaveAddressGroup = "Slave address";  // XRVSET's group caption
};

std::string captionFor(const CaptionText& text, const Edition& edition, std::string_view filePath,
                       std::optional<std::string_view> peerAddress);

// "01".."NN" (two digits) or "1".."N" (plain), from `first` to `last`.
std::vector<std::string> numberEntries(int first, int last, bool twoDigit);

// Sends the line, or shows why it was refused in the edition's warning box. True when sent.
bool sendOrWarn(Session& session, const Encoded& command);
const BoxStyle& warningStyle(const Edition& edition);

// What every item dialog shares: its caption, XRVSET's Slave address list, the send of one
// item and the modified flag.
class ItemForm {
  public:
    ItemForm(Session& session, const CaptionText& caption);
    virtual ~ItemForm() = default;

    // XRVSET: the text followed by `filePath`; XRVNET: its title, or the peer text followed by
    // the destination peer's address when one is chosen.
    std::string caption(std::optional<std::string_view> peerAddress = std::nullopt) const;

    bool hasSlaveAddressList() const;  // XRVSET only
    std::string_view slaveAddressCaption() const { return caption_.slaveAddressGroup; }
    virtual bool slaveAddressEnabled() const;              // only on an RS-485 line
    std::vector<std::string> slaveAddressEntries() const;  // "00".."31"
    int slaveAddressIndex() const;
    void chooseSlaveAddress(int index);

    Session& session() { return session_; }

  protected:
    // Every edit of the image marks it modified; storing the value it already holds is no edit.
    void store(std::int32_t& field, int value) {
        if (field == value) return;
        field = value;
        session_.work.modified = 1;
    }
    bool send(const Encoded& command) { return sendOrWarn(session_, command); }
    bool runUnderWay() const { return session_.work.setAllCounter != 0; }
    // XRVSET ignores its list handlers while a Set all runs; XRVNET's keep working.
    bool listsLocked() const { return runUnderWay() && !isNet(session_.edition); }
    int inputs() const { return session_.inputs(); }
    // A remembered channel beyond the model is used as the last channel of the list.
    int clampedChannel(int& remembered, int count) const;

    Session& session_;

  private:
    const CaptionText& caption_;
};

inline constexpr int kSlaveAddresses = 32;

}  // namespace xrv
