#pragma once

#include <string>
#include <vector>

#include "catalogue/item_form.h"
#include "catalogue/timed_run.h"
#include "core/text_mark.h"

namespace xrv {

// "アウトプット・パターン": what each output shows, per memory pattern or live ("Free").
class OutputPatternForm : public ItemForm {
  public:
    explicit OutputPatternForm(Session& session);

    std::vector<std::string> patternEntries() const;  // "Free", "01".."64"
    std::vector<std::string> outputEntries() const;   // "01".."16"
    // Channel no. and Same channel: "IN01".."IN<inputs>", "SP01".."SP64"; index = source index.
    std::vector<std::string> sourceEntries() const;

    int patternIndex() const;  // currentPattern
    int outputIndex() const;
    int sourceIndex() const;  // the selected output's source; -1 when outside the list
    int sameSourceIndex() const;

    void choosePattern(int index);
    void chooseOutput(int index);
    void chooseSource(int index);      // the selected output, in the row and the live status
    void chooseSameSource(int index);  // every output of the row and the live status

    // 16 cells "out01=IN01", outputs 1..8 then 9..16: the live status for "Free", else the row.
    std::vector<std::string> gridCells() const;
    static constexpr int kGridColumnWidth = 160;

    void set();     // "設定": the direct switching for "Free", else the memory pattern
    void recall();  // "切換え"
    bool setAll();  // "全設定": patterns 01..64
    SetAllRun& run() { return run_; }
    bool canClose() const { return !run_.running(); }

  private:
    int shownSource(int output) const;
    int sameSource_;
    SetAllRun run_;
};

// What the sequence pattern dialog shows in one program.
struct SequencePatternText {
    std::string_view skipText;      // time 0 ("SKIP") in the time list and the grid
    int sameFirstTime;              // the time of the Same list's first entry
    std::string_view cellPrefix;    // "ch" in "ch01=03"
    std::string_view quietRefusal;  // the refusal that Set all passes over without a box
};

// "シーケンス・パターン": the time of each input channel in each sequence pattern.
class SequencePatternForm : public ItemForm {
  public:
    explicit SequencePatternForm(Session& session);

    std::vector<std::string> patternEntries() const;  // "01".."64"
    std::vector<std::string> channelEntries() const;  // "01".."<inputs>"
    // XRVSET "SKIP", "01".."99"; XRVNET "00".."99"; index = time.
    std::vector<std::string> timeEntries() const;
    // XRVSET "01".."99" (index i is time i + 1); XRVNET "00".."99".
    std::vector<std::string> sameTimeEntries() const;

    int patternIndex() const;
    int channelIndex() const;
    int timeIndex() const;  // -1 when the stored time is outside the list
    int sameTimeIndex() const;

    void choosePattern(int index);
    void chooseChannel(int index);
    void chooseTime(int index);
    void chooseSameTime(int index);

    // One cell per input channel: XRVSET "ch01=03" / "ch01=SKIP", XRVNET "ch.01=03".
    std::vector<std::string> gridCells() const;
    static constexpr int kGridColumnWidth = 80;

    void set();
    bool setAll();
    SetAllRun& run() { return run_; }
    bool canClose() const { return !run_.running(); }

  private:
    int sameTimeValue(int index) const;
    const SequencePatternText& text_;
    int sameTime_;
    SetAllRun run_;
};

// The time list of the sequence pattern dialog; index = time.
std::vector<std::string> sequenceTimeEntries(const Edition& edition);

inline constexpr CaptionText kOutputPatternCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "アウトプット・パターン File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "アウトプット・パターン"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "アウトプット・パターンの設定 ")}},
};
inline constexpr CaptionText kSequencePatternCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "シーケンス・パターン File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "シーケンス・パターン"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "シーケンス・パターンの設定 ")}},
};

}  // namespace xrv
