#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/encoded.h"
#include "core/session.h"
#include "core/text_mark.h"

namespace xrv {

// What a run's dialog shows of it.
struct RunProgress {
    std::string stepText;      // the step box or progress field
    int position = 0;          // progress bar position, 0..range
    int range = 0;             // progress bar range; 0 where the dialog has no bar
    bool closeEnabled = true;  // OK, CLOSE and the close requests
    bool closeDialog = false;  // the run finished by itself and the dialog closes
};

// A run paced by its dialog's repeating timer, one step per tick, `setAllCounter` holding the
// step the next tick performs. A driver that paces by replies calls tick() once per reply.
// The run ends at the first sign that the switcher is gone, with one box naming the first step
// left unanswered. A warning of its own is shown inside the tick, which returns only once it
// has been dismissed; later warnings of the same kind are listed in one box at the end.
class TimedRun {
  public:
    TimedRun(Session& session, int intervalMs);
    virtual ~TimedRun();
    TimedRun(const TimedRun&) = delete;
    TimedRun& operator=(const TimedRun&) = delete;

    int intervalMs() const { return intervalMs_; }

    // The start button. Refuses with the not-connected box when the link is not ready; does
    // nothing while a run is under way. True when the run started (start the timer).
    bool start();
    // One timer tick. A tick called while another is in progress (a box it shows spins the
    // event loop) does nothing, so no step is performed twice.
    void tick();
    // Ends the run now, as an error reply would at the next tick.
    void stop();

    bool running() const { return running_; }  // the timer should run
    int nextStep() const { return session_.work.setAllCounter; }
    virtual int stepCount() const = 0;
    // The item of step 1..N as the operator names it ("シーケンス・パターン05", "入力06").
    virtual Message itemName(int step) const = 0;
    // The step the last tick performed and the line it sent (nullopt: nothing was sent).
    int lastStep() const { return lastStep_; }
    const std::optional<std::string>& lastLine() const { return lastLine_; }
    const RunProgress& progress() const { return progress_; }
    // Set by a driver pacing the run by replies: a step its encoder refuses stops the run
    // instead of warning and going on; the refusal is kept for the driver to tell with the step.
    void setRefusalEndsRun(bool on) { refusalEndsRun_ = on; }
    const std::optional<Message>& endingRefusal() const { return endingRefusal_; }

  protected:
    virtual void performTick() = 0;
    // Asked once the link is ready, before the run starts; false leaves everything as it was.
    virtual bool confirmStart() { return true; }
    // Clears a set replyErrorFlag and ends the run; true when it did.
    bool stopOnError();
    // The last step is done: the run ends once the answers still due have come (or the
    // watchdog has told that they will not), the dialog closing when `closeDialog` and the
    // step box showing `stepTextAfter`.
    void finish(bool closeDialog = true, std::string stepTextAfter = {});
    // Sends the step's line, or notes its refusal, shown at once unless `quiet`.
    void perform(int step, const Encoded& command, bool quiet = false);

    Session& session_;
    RunProgress progress_;

  private:
    // Ends the run on a sign that the switcher is gone; true when it did.
    bool stopOnLinkFailure(bool duringStep);
    // After the last step: waits for the answers still due, then completes.
    void drainTick();
    void complete();
    bool answersDue() const;
    // The answers that came for the run's commands (and the one owed from before it).
    int answersCounted() const;
    bool onlyReadRequests() const;
    // At the end of the steps: the box for commands left unanswered, and the list of steps
    // not carried out (answered with a state reply, or refused before sending); nullopt, empty
    // when there are none.
    std::optional<Message> unansweredText() const;
    std::vector<Message> notCarriedOutLines() const;
    // Notes a refused step; the first of its kind is shown at once when `shown`.
    void warn(int step, const Message& refusal, bool shown);
    // Each kind of refusal with the items refused (only those no box has named yet when
    // `notShownOnly`): a blank line, the kind, the items.
    std::vector<Message> refusedLines(bool notShownOnly) const;
    void showDeferredWarnings();
    void showHeldRefusal();
    // The step line of `step`, naming its item.
    Message stepLine(int step) const;
    void release();

    int intervalMs_;
    bool running_ = false;
    bool inTick_ = false;
    bool draining_ = false;
    std::chrono::steady_clock::time_point drainUntil_{};
    bool closeOnFinish_ = true;
    std::string stepTextAfter_;
    int lastStep_ = 0;
    std::optional<std::string> lastLine_;
    // The first step whose command is still waiting for its answer (0: none).
    int firstUnanswered_ = 0;
    // The steps whose line the link took, with the line, in order.
    std::vector<std::pair<int, std::string>> sent_;
    int owedBefore_ = 0;  // answers owed to commands sent before the run
    // The items of the steps refused by kind, in order of kinds seen; at most the first of
    // each kind has been shown.
    struct Refused {
        Message kind;
        std::vector<Message> items;
        bool firstShown = true;
    };
    std::vector<Refused> refused_;
    bool refusalEndsRun_ = false;
    std::optional<Message> endingRefusal_;
};

// The Set all of an item dialog: items 1..count, one per tick, the item number in the
// progress field and two spaces there at the end.
class SetAllRun : public TimedRun {
  public:
    using Item = std::function<Encoded(int item)>;  // item 1..count
    struct Options {
        int intervalMs = 250;
        std::function<int()> count;
        Item item;
        std::function<Message(int item)> itemName;
        std::string_view quietRefusal{};  // a refusal that pauses nothing: named only at the end
        bool errorFlagBox = false;        // XRVNET titles: "Erro Flag" when an error stops it
    };
    SetAllRun(Session& session, Options options);
    int stepCount() const override { return options_.count(); }
    Message itemName(int step) const override { return options_.itemName(step); }

  protected:
    void performTick() override;

  private:
    Options options_;
};

inline constexpr std::string_view kErrorFlagText = "Erro Flag";
// The button that stops a run where it is.
inline constexpr std::string_view kStopRunText = XRV_TEXT("RunDialog", "中止");
// The option that paces a bulk run by the switcher's replies instead of its fixed interval.
inline constexpr std::string_view kFastRunText = XRV_TEXT("RunDialog", "高速");
// The second line of the box that ends a run: "ステップ 70（メモリ・パターン06）で中断しました。"
// (without an item, the step alone).
Message stoppedAtStepText(int step, const Message& item = {});
inline constexpr std::string_view kMoreRefusalsText = XRV_TEXT("Messages", "次の項目も同じ理由で送信しませんでした。");
// "応答のないコマンドがありました（3件）。"
Message unansweredCommandsText(int count);
// What became of a step: "ステップ 70（出力06）: 応答 E3" (without an item, the step alone).
Message stepOutcomeLine(int step, const Message& item, const Message& what);
// Between the entries of a list on one line: "出力01、出力02".
inline constexpr MessageTemplate kListSeparator = XRV_MESSAGE("Messages", "、");
inline constexpr std::string_view kNotCarriedOutText = XRV_TEXT("Messages", "次のステップは実行されませんでした。");

}  // namespace xrv
