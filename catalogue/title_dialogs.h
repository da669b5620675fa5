#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/item_dialog.h"
#include "catalogue/timed_run.h"

namespace xrv {

// One cell of the title grid: an ASCII label ("in01=" / "ch.01=") and the Shift_JIS title.
struct TitleCell {
    std::string label;
    SjisString title;
};

// "タイトル": the title text of each input.
class TitleDialog : public ItemDialog {
  public:
    explicit TitleDialog(Session& session);

    std::vector<std::string> channelEntries() const;  // "01".."<inputs>"
    int channelIndex() const;
    void chooseChannel(int index);

    // The edit box: the selected input's title. An edit stores the whole text at once; ASCII
    // spaces become full-width spaces, and a text over 28 bytes is refused (false).
    const SjisString& text() const;
    bool editText(const SjisString& text);

    // The 16 inputs of the page that holds the selected input, two columns of eight.
    std::vector<TitleCell> gridCells() const;
    static constexpr int kGridColumnWidth = 320;
    std::string_view setAllLabel() const;  // "全ch.設定" / "全設定"

    void set();
    bool setAll();
    SetAllRun& run() { return run_; }
    bool canClose() const { return !run_.running(); }

  private:
    SetAllRun run_;
};

// The per-channel ON/OFF and position dialogs share one behaviour; the kind is data.
enum class ChannelValueKind {
    InputTitleDisplay,
    OutputTitleDisplay,
    TitlePosition,
    InputCalendarDisplay,
    OutputCalendarDisplay,
};

struct ChannelValueSpec;

// "入力タイトル表示", "出力タイトル表示", "タイトル表示位置", "入力カレンダ表示",
// "出力カレンダ表示".
class ChannelValueDialog : public ItemDialog {
  public:
    ChannelValueDialog(Session& session, ChannelValueKind kind);

    bool perInput() const;
    std::vector<std::string> channelEntries() const;  // inputs of the model, or "01".."16"
    // Display / Position, and the Same list: list index = stored value.
    std::vector<std::string> valueEntries() const;
    int channelIndex() const;
    int valueIndex() const;  // -1 when the stored value is outside the list
    int sameIndex() const;

    void chooseChannel(int index);
    void chooseValue(int index);
    void chooseSame(int index);

    std::vector<std::string> gridCells() const;  // "in01=ON" style, columns of eight
    int gridColumnWidth() const;

    void set();

  private:
    int channelCount() const;
    std::int32_t* table() const;
    int& selectedChannel() const;
    const ChannelValueSpec& spec_;
    int same_;
};

// "表示位置微調整": the fine position of the top and the bottom title rows.
class FinePositionDialog : public ItemDialog {
  public:
    explicit FinePositionDialog(Session& session);
    std::vector<std::string> stepEntries() const;  // "1".."16" / "01".."16"
    int topIndex() const;
    int bottomIndex() const;
    void chooseTop(int index);
    void chooseBottom(int index);
    void setTop();
    void setBottom();
};

inline constexpr CaptionText kTitleCaption{"タイトル設定 File Name ", true, "タイトル設定",
                                           "タイトルの設定 "};
inline constexpr CaptionText kFinePositionCaption{"タイトル表示位置微調整 File Name ", true,
                                                  "表示位置微調整", "タイトル表示位置微調整"};

}  // namespace xrv
