#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/item_form.h"
#include "catalogue/timed_run.h"
#include "core/text_mark.h"

namespace xrv {

// One cell of the title grid: an ASCII label ("in01=" / "ch.01=") and the Shift_JIS title.
struct TitleCell {
    std::string label;
    SjisString title;
};

// One cell of a per-channel grid: its ASCII label ("in01=") and its value's text ("ON", "ﾄｯﾌﾟ"),
// which the window shows in the chosen language.
struct ValueCell {
    std::string label;
    std::string_view value;
};

// Sets the open status of the active window's input method and returns the status it had.
using InputMethodSwitch = std::function<bool(bool open)>;

// The grid labels and the Set all button of the title dialog in one program.
struct TitleText {
    std::string_view cellPrefix;  // "in" in "in01="
    std::string_view setAllLabel;
};

// "タイトル": the title text of each input.
class TitleForm : public ItemForm {
  public:
    explicit TitleForm(Session& session, InputMethodSwitch inputMethod = {});
    ~TitleForm() override;  // a dialog destroyed unclosed still restores the input method

    // Opening: typing goes through the Japanese input method.
    void open();
    // OK, CLOSE, Escape or the close box: refused (false) while the Set-all run is under way.
    // XRVNET stores the field's text once more; the input method is restored.
    bool close(const SjisString& fieldText);

    std::vector<std::string> channelEntries() const;  // "01".."<inputs>"
    int channelIndex() const;
    void chooseChannel(int index);

    // The edit box: the selected input's title. An edit stores the whole text at once in its
    // stored form; a text that has none is refused (false) and nothing changes.
    const SjisString& text() const;
    bool editText(const SjisString& text);
    // What the title field keeps of a typed or pasted text: ASCII white space becomes the
    // full-width space; nullopt for any other ASCII control character or over 28 bytes.
    static std::optional<SjisString> storedForm(const SjisString& typed);

    // The 16 inputs of the page that holds the selected input, two columns of eight.
    std::vector<TitleCell> gridCells() const;
    static constexpr int kGridColumnWidth = 320;
    std::string_view setAllLabel() const;  // "全ch.設定" / "全設定"

    void set();
    bool setAll();
    SetAllRun& run() { return run_; }
    bool canClose() const { return !run_.running(); }

  private:
    void restoreInputMethod();

    const TitleText& text_;
    SetAllRun run_;
    InputMethodSwitch inputMethod_;
    std::optional<bool> inputMethodWasOpen_;  // set while the dialog holds it open
};

// The per-channel ON/OFF and position dialogs share one behaviour; the kind is data.
enum class ChannelValueKind {
    InputTitleDisplay,
    OutputTitleDisplay,
    TitlePosition,
    InputCalendarDisplay,
    OutputCalendarDisplay,
};

struct ChannelValueRow;
struct ChannelValueText;

// "入力タイトル表示", "出力タイトル表示", "タイトル表示位置", "入力カレンダ表示",
// "出力カレンダ表示".
class ChannelValueForm : public ItemForm {
  public:
    ChannelValueForm(Session& session, ChannelValueKind kind);

    bool perInput() const;
    std::vector<std::string> channelEntries() const;  // inputs of the model, or "01".."16"
    // Display / Position, and the Same list: list index = stored value.
    std::vector<std::string> valueEntries() const;
    std::string_view valueCaption() const;  // "Display", "Position" / "Title position"
    std::string_view sameCaption() const;   // "Same display", "Same position"
    int channelIndex() const;
    int valueIndex() const;  // -1 when the stored value is outside the list
    int sameIndex() const;

    void chooseChannel(int index);
    void chooseValue(int index);
    void chooseSame(int index);

    std::vector<ValueCell> gridCells() const;  // columns of eight
    int gridColumnWidth() const;

    void set();

  private:
    int channelCount() const;
    std::int32_t* table() const;
    int& selectedChannel() const;
    const ChannelValueRow& row_;
    const ChannelValueText& text_;
    int same_;
};

// "表示位置微調整": the fine position of the top and the bottom title rows.
class FinePositionForm : public ItemForm {
  public:
    explicit FinePositionForm(Session& session);
    std::vector<std::string> stepEntries() const;  // "1".."16" / "01".."16"
    int topIndex() const;
    int bottomIndex() const;
    void chooseTop(int index);
    void chooseBottom(int index);
    void setTop();
    void setBottom();
};

// The Display / Position list of a per-channel dialog and the steps of the fine position
// lists; index = stored value.
std::vector<std::string> channelValueEntries(const Edition& edition, ChannelValueKind kind);
std::vector<std::string> fineStepEntries(const Edition& edition);

inline constexpr CaptionText kTitleCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "タイトル設定 File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "タイトル設定"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "タイトルの設定 ")}},
};
inline constexpr CaptionText kFinePositionCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "タイトル表示位置微調整 File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "表示位置微調整"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "タイトル表示位置微調整")}},
};

}  // namespace xrv
