#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/encoded.h"
#include "core/session.h"

namespace xrv {

// How a dialog names itself in one program: `text`, followed by the file path where
// `appendsFilePath`; while a destination peer is chosen, `peerText` followed directly by the
// peer's address (an empty one: the program has no peers).
struct Caption {
    std::string_view text;
    bool appendsFilePath;
    std::string_view peerText;
};

std::string captionFor(const Caption& caption, std::string_view filePath,
                       std::optional<std::string_view> peerAddress);

// A dialog's caption in each program.
struct CaptionText {
    PerEdition<Caption> names;
    std::string_view slaveAddressGroup = "Slave address";  // XRVSET's group caption
};

// "01".."NN" (two digits) or "1".."N" (plain), from `first` to `last`.
std::vector<std::string> numberEntries(int first, int last, bool twoDigit);

// The two entries of the OFF/ON lists.
inline constexpr PerEdition<std::array<std::string_view, 2>> kOffOnEntries{
    .xrvset = {"OFF", "ON"},
    .xrvnet = {"OFF", "ON "},
};

// Sends the line, or shows why it was refused in the edition's warning box. True when sent.
bool sendOrWarn(Session& session, const Encoded& command);
// The same as edition.warningBox, for callers not yet reading the field.

// What every item dialog shares: its caption, XRVSET's Slave address list, the send of one
// item and the modified flag.
class ItemForm {
  public:
    ItemForm(Session& session, const CaptionText& caption);
    virtual ~ItemForm() = default;

    // XRVSET: the text followed by `filePath`; XRVNET: its title, or the peer text followed by
    // the destination peer's address when one is chosen.
    std::string caption(std::optional<std::string_view> peerAddress = std::nullopt) const;
    // The caption's texts, for a window that shows them in another language.
    const Caption& captionTexts() const { return caption_; }
    const std::string& filePath() const;

    bool hasSlaveAddressList() const;  // XRVSET only
    std::string_view slaveAddressCaption() const { return slaveAddressGroup_; }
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
    bool listsLocked() const { return runUnderWay() && session_.edition.listsLockedDuringRun; }
    int inputs() const { return session_.inputs(); }
    std::vector<std::string> offOnEntries() const;
    // The alarm duration and fine position lists.
    std::vector<std::string> countEntries(int first, int last) const {
        return numberEntries(first, last, session_.edition.twoDigitCountLists);
    }
    // Where a Same list opens: `remembered` where the edition remembers it, else `fresh`.
    int sameOnOpening(int remembered, int fresh) const {
        return session_.edition.sameListRemembered ? remembered : fresh;
    }
    void rememberSame(int& remembered, int index) const {
        if (session_.edition.sameListRemembered) remembered = index;
    }
    // How many inputs and outputs a Same list writes.
    int sameInputCount() const {
        return session_.edition.sameFillsAllInputs ? kMaxInputs : inputs();
    }
    int sameOutputCount() const {
        return session_.edition.sameFillsAllOutputSlots ? kOutputSlots : kOutputs;
    }
    // A remembered channel beyond the model is used as the last channel of the list.
    int clampedChannel(int& remembered, int count) const;

    Session& session_;

  private:
    const Caption& caption_;
    std::string_view slaveAddressGroup_;
};

inline constexpr int kSlaveAddresses = 32;

}  // namespace xrv
