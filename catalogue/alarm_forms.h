#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/grid_geometry.h"
#include "catalogue/item_form.h"
#include "core/text_mark.h"

namespace xrv {

// "アラーム設定": five single alarm items, each with its list and Set button.
class AlarmSettingsForm : public ItemForm {
  public:
    enum class Item { Polarity, Duration, Display, Buzzer, Return };

    explicit AlarmSettingsForm(Session& session);
    std::string_view groupCaption(Item item) const;
    std::vector<std::string> entries(Item item) const;  // list index = stored value
    int index(Item item) const;                         // -1 when outside the list
    void choose(Item item, int index);
    void set(Item item);
};

// The list of one alarm setting; index = stored value.
std::vector<std::string> alarmSettingEntries(const Edition& edition, AlarmSettingsForm::Item item);

// "アラーム入力の設定": which channel each of the 32 alarm connectors belongs to.
class AlarmInputForm : public ItemForm {
  public:
    explicit AlarmInputForm(Session& session);
    std::vector<std::string> connectorEntries() const;  // "01".."32"
    std::vector<std::string> channelEntries() const;    // "01".."<inputs>", also Same Channel
    int connectorIndex() const;
    int channelIndex() const;
    int sameIndex() const;
    void chooseConnector(int index);
    void chooseChannel(int index);
    void chooseSame(int index);
    // 32 cells, four columns of eight: "No.01=ch.01" (XRVNET with a trailing space).
    std::vector<std::string> gridCells() const;
    static constexpr int kGridColumnWidth = 160;
    std::string_view sameCaption() const;  // "Same Channel" / "Same channel"
    void set();

  private:
    bool showsConnectorChannel() const;
    int shownChannel_;
    int same_;
};

// "アラーム出力の設定" (four outputs) and "アラーム端子の設定" (six terminal signals) per channel.
class AlarmFlagsForm : public ItemForm {
  public:
    enum class Kind { Outputs, Terminals };

    AlarmFlagsForm(Session& session, Kind kind);
    int flagCount() const;                            // 4 or 6
    std::string flagCaption(int k) const;             // "Output1".. / "Signal1"..
    std::vector<std::string> channelEntries() const;  // "01".."<inputs>"
    std::vector<std::string> flagEntries() const;     // "OFF", "ON" / "OFF", "ON "
    int channelIndex() const;
    int flagIndex(int k) const;
    void chooseChannel(int index);
    void chooseFlag(int k, int index);
    // The 16 channels of the page that holds the selected channel, two columns of eight.
    std::vector<std::string> gridCells() const;
    // Two columns 320 apart from a lower first row, each headed by the flag numbers over
    // their values.
    GridGeometry gridGeometry() const;
    void set();

  private:
    std::int32_t* flags(int channel) const;
    std::string cellText(int channel, const std::int32_t* values) const;
    Kind kind_;
};

// The channel selection the three per-channel alarm dialogs share: XRVSET its own (kept by
// "new"), XRVNET the selected input of every per-input dialog.
int& alarmChannelSelection(Session& session);

// The alarm dialogs caption their slave address group "Slave Address".
inline constexpr CaptionText kAlarmSettingsCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "アラーム設定 File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "アラームの設定"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "アラームの設定 ")}},
    .slaveAddressGroup = "Slave Address",
};
inline constexpr CaptionText kAlarmInputCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "アラーム入力チャンネル設定 File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "アラーム入力端子の設定"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "アラーム端子の設定 ")}},
    .slaveAddressGroup = "Slave Address",
};
inline constexpr CaptionText kAlarmOutputCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "アラーム出力チャンネル設定 File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "アラーム出力チャンネルの設定"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "アラーム出力チャンネルの設定 ")}},
    .slaveAddressGroup = "Slave Address",
};
inline constexpr CaptionText kAlarmTerminalCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "アラーム出力端子設定 File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "アラーム出力端子の設定"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "アラーム出力端子の設定 ")}},
    .slaveAddressGroup = "Slave Address",
};

}  // namespace xrv
