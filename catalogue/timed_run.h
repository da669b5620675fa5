#pragma once

#include <functional>
#include <optional>
#include <string>

#include "catalogue/encoded.h"
#include "core/session.h"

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
class TimedRun {
  public:
    TimedRun(Session& session, int intervalMs);
    virtual ~TimedRun() = default;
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
    // The step the last tick performed and the line it sent (nullopt: nothing was sent).
    int lastStep() const { return lastStep_; }
    const std::optional<std::string>& lastLine() const { return lastLine_; }
    const RunProgress& progress() const { return progress_; }

  protected:
    virtual void performTick() = 0;
    // Clears a set replyErrorFlag and ends the run; true when it did.
    bool stopOnError();
    void finish();
    // Sends the step's line, or shows its refusal unless `quiet`.
    void perform(int step, const Encoded& command, bool quiet = false);

    Session& session_;
    RunProgress progress_;

  private:
    int intervalMs_;
    bool running_ = false;
    bool inTick_ = false;
    int lastStep_ = 0;
    std::optional<std::string> lastLine_;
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
        std::string_view quietRefusal{};  // a refusal shown without a box
        bool errorFlagBox = false;        // XRVNET titles: "Erro Flag" when an error stops it
    };
    SetAllRun(Session& session, Options options);
    int stepCount() const override { return options_.count(); }

  protected:
    void performTick() override;

  private:
    Options options_;
};

inline constexpr std::string_view kErrorFlagText = "Erro Flag";

}  // namespace xrv
