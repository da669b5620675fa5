#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/encoded.h"
#include "catalogue/item_form.h"
#include "catalogue/timed_run.h"
#include "core/text_mark.h"

namespace xrv {

// Steps of the two bulk runs: 64 sequence patterns, 64 memory patterns, the single items,
// then (read-back only) the live status and the active pattern, then one title per input.
inline constexpr int kAllItemsSingleSteps = 20;
inline constexpr int kReadBackSingleSteps = 22;
inline int allItemsStepCount(int inputs) {
    return 128 + kAllItemsSingleSteps + inputs;
}
inline int readBackStepCount(int inputs) {
    return 128 + kReadBackSingleSteps + inputs;
}

// The command of step 1..N of the send-all run, built from the image (refused: nothing is
// sent for the step and the refusal is shown).
Encoded allItemsCommand(const SettingsImage& image, const Edition& edition, int step);
// The read-back request of step 1..N.
std::string readBackCommand(int inputs, int step);

// "全項目の設定": sends every item of the image, one step per tick; closes itself after the
// last step.
class AllItemsRun : public TimedRun {
  public:
    explicit AllItemsRun(Session& session);
    int stepCount() const override;
    Message itemName(int step) const override;

  protected:
    void performTick() override;
};

// "設定項目の読み込み": asks for every item; closes itself one tick after the last request.
class ReadBackRun : public TimedRun {
  public:
    // `ownsItsReplies` false: a read-back whose replies the caller puts back afterwards.
    explicit ReadBackRun(Session& session, bool ownsItsReplies = true);
    int stepCount() const override;
    Message itemName(int step) const override;
    // Once the run has ended: when it stopped short after asking for something, the image is
    // part the switcher's, part what it was; the operator chooses which to keep.
    void settleStoppedShort();

  protected:
    void performTick() override;
    // Replies overwrite the image: edits not yet saved are asked about first.
    bool confirmStart() override;

  private:
    bool ownsItsReplies_;
    struct Before {
        SettingsImage image;
        int modified;
    };
    std::optional<Before> before_;  // the image as the run found it
};

inline constexpr std::string_view kStoppedShortQuestion =
    XRV_TEXT("Messages", "読み込みは途中で止まりました。読み込む前の設定に戻しますか？");

// The run dialogs' own options, remembered in the profile or INI file under these keys.
struct RunOptions {
    bool fast = false;
    bool checkAfterSending = false;
};
inline constexpr std::string_view kFastRunsKey = "fast_runs";
inline constexpr std::string_view kCheckAfterSendKey = "check_after_send";

// The send-all dialog's option to read everything back afterwards and list what differs.
inline constexpr std::string_view kCheckAfterSendingText = XRV_TEXT("RunDialog", "送信後に読み込んで確認する");
// The phase the send-all dialog is in, and what it says when the check after sending stops.
inline constexpr std::string_view kSendPhaseText = XRV_TEXT("RunDialog", "送信");
inline constexpr std::string_view kCheckPhaseText = XRV_TEXT("RunDialog", "確認");
inline constexpr std::string_view kCheckStoppedText =
    XRV_TEXT("Messages", "全項目を送信しましたが、送信後の確認は途中で止まりました。");

// What a run dialog shows in one program.
struct RunDialogText {
    Caption caption;
    std::string_view startButton, closeButton;
    std::string_view note;  // empty: no note
    bool stepBoxLeft;       // the step box stands left of the start button
    // Before where the run's lines go.
    std::string_view destinationCaption = XRV_TEXT("RunDialog", "送信先: ");
};

// Where a run's lines go, as the operator tells the places apart: the COM port or the host,
// on RS-485 followed by the slave address ("COM1 (/dev/ttyUSB0) スレーブ 05"), in XRVNET's
// server mode the unit ("#3 127.0.0.1:50321"); empty when nothing is chosen.
Message runDestination(const Session& session);

extern const PerEdition<RunDialogText> kAllItemsDialogText;
extern const PerEdition<RunDialogText> kReadBackDialogText;

}  // namespace xrv
