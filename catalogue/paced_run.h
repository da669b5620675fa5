#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/timed_run.h"
#include "core/session.h"
#include "core/text_mark.h"

namespace xrv {

// A bulk run paced by the replies of one switcher instead of its dialog's timer. Every command
// expects exactly one answer: a line is taken as the answer of the command in flight only if
// it can answer it, a line while none is in flight (or a second answer) ends the run, and the
// next command goes only once the whole receive that brought the answer has been handled, so a
// second answer in it is never taken for the next step's. After the last answer the run waits
// a settle interval, so that an answer shifted by an earlier extra one is still caught.
// It never waits itself; its owner tells it of four events (the link took a command, a reply
// line was handled, a receive has been handled, time passed) and arms a timer for deadline().
// So any number of units, each with its own Session, run side by side.
class PacedRun {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kReplyBound{3000};
    // The time of one more exchange on the slowest link, 9600 baud.
    static constexpr std::chrono::milliseconds kSettle{300};

    enum class State { Idle, Running, Done, Failed };

    enum class Cause {
        NotReady,   // the run did not start
        NotSent,    // the link did not take a step's command
        Refused,    // answered with an error or state reply
        NotAnswer,  // a line that cannot answer the command in flight
        Unasked,    // a line while no command was in flight, or a second answer
        Damaged,    // (read-back) its own reply, damaged
        Silent,     // no reply within the bound
        Abandoned,  // ended from outside: the link went, the program was interrupted
        Withheld,   // a step's encoder refused its command, where that ends the run (detail)
    };
    struct Failure {
        Cause cause = Cause::NotReady;
        int step = 0;         // 0: before any step
        Message item;         // the step's item as the window programs name it (empty: none)
        std::string command;  // the step's line as sent (empty: none)
        ReplyKind replyKind = ReplyKind::Other;
        int errorCode = -1;
        std::string reply;   // the reply that failed it, password number masked
        Message detail;      // Abandoned: why; Withheld: the refusal
        // The first sign that the switcher had gone, as the link told it, when there was one.
        std::optional<LinkFailure> link;
        // The box of the reply that stopped it, held back to be told with the step.
        std::optional<LinkFailure> replyBox;
    };

    // A step whose encoder refuses its command: passed over and counted as unsent (xrvctl, a
    // room's units), or the end of the run with the refusal and its step (the window programs).
    enum class RefusedStep { PassOver, EndsTheRun };

    PacedRun(Session& session, TimedRun& run, RefusedStep refused = RefusedStep::PassOver,
             std::chrono::milliseconds bound = kReplyBound);
    ~PacedRun();
    PacedRun(const PacedRun&) = delete;
    PacedRun& operator=(const PacedRun&) = delete;

    void start();
    // The session's link took `line` at `now` (called from within the send path); the bound
    // counts from then, since starting may have waited on the operator's answer to a question.
    void commandSent(std::string_view line, Clock::time_point now);
    // One complete reply line, as the reply handler classified it.
    void replyHandled(const ReplyOutcome& reply);
    // Every line of one receive has been handled: the next command may go.
    void receiveHandled(Clock::time_point now);
    void timePassed(Clock::time_point now);
    void abandon(Message why);

    State state() const { return state_; }
    bool finished() const { return state_ == State::Done || state_ == State::Failed; }
    const Failure& failure() const { return failure_; }
    // When timePassed must next be called; nullopt while nothing is awaited.
    std::optional<Clock::time_point> deadline() const;
    int stepCount() const { return run_.stepCount(); }
    int lastStep() const { return run_.lastStep(); }
    // Steps that sent nothing because their encoder refused (the run went on).
    const std::vector<int>& unsentSteps() const { return unsent_; }

  private:
    void advance(Clock::time_point now);
    // At the step whose command went last (0: none went).
    Failure failureAtStep(Cause cause) const;
    Failure failureOf(Cause cause, const ReplyOutcome& reply) const;
    void fail(Failure failure);
    // Gives the session back: no reply awaited, reply boxes shown again.
    void releaseSession();

    Session& session_;
    TimedRun& run_;
    RefusedStep refused_;
    std::chrono::milliseconds bound_;
    State state_ = State::Idle;
    Failure failure_;
    std::vector<int> unsent_;
    std::optional<std::string> justSent_;  // set by commandSent during a tick
    std::optional<std::string> current_;   // the command that went last
    int currentStep_ = 0;
    bool awaiting_ = false;   // its answer has not come yet
    bool answered_ = false;   // its answer came; the next goes once the receive is handled
    bool advancing_ = false;  // a tick is under way (a warning it shows spins the event loop)
    bool settling_ = false;   // every answer came; a further line still fails the run
    Clock::time_point deadline_{};
};

// Whether `reply` can be the answer of `command` (a line as the encoders build it): a Set's is
// "GO", a read request's the reply that carries its own mnemonic and number, whole or damaged;
// an error or state reply can answer either. Any other line answers nothing that was sent.
bool canAnswer(const Session& session, std::string_view command, const ReplyOutcome& reply);

// A line that no command asked for, or that cannot answer the command in flight.
inline constexpr std::string_view kRepliesMismatchText =
    XRV_TEXT("Messages", "受信した応答が送信したコマンドと合いません。");

// The one box a run paced by replies still owes the operator when it failed: none where the
// reply's own box, the run's or the refusal to start has told it; else the link's first sign
// that the switcher went, or the program's silence box, with the step.
std::optional<LinkFailure> failureToTell(const Session& session, const PacedRun::Failure& failure);

// "SP05", "RCTI", "PN": the mnemonic and number of a command line, enough to name its step.
std::string commandItem(std::string_view line);

}  // namespace xrv
