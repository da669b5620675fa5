#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/timed_run.h"
#include "core/session.h"

namespace xrv {

// A bulk run paced by the replies of one switcher instead of its dialog's timer: exactly one
// command in flight, the next as soon as the reply to it has been handled and accepted, and no
// reply within the bound ends the run. It never waits itself; its owner tells it of three
// events (the link took a command, a reply line was handled, time passed) and arms a timer
// for deadline(). So any number of units, each with its own Session, run side by side.
class PacedRun {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kReplyBound{3000};

    // What carries a step out: a push step needs "GO", a read-back step its own whole reply.
    enum class Purpose { Push, Pull };
    enum class State { Idle, Running, Done, Failed };

    enum class Cause {
        NotReady,   // the run did not start
        NotSent,    // the link did not take a step's command
        Refused,    // an error or state reply, or (push) any reply but GO
        NotAnswer,  // (pull) a reply that does not answer the request
        Damaged,    // (pull) a reply cut short or with bytes lost
        Silent,     // no reply within the bound
        Abandoned,  // ended from outside: the link went, the program was interrupted
    };
    struct Failure {
        Cause cause = Cause::NotReady;
        int step = 0;         // 0: before any step
        std::string command;  // the step's line as sent (empty: none)
        ReplyKind replyKind = ReplyKind::Other;
        int errorCode = -1;
        std::string reply;   // the reply that failed it, password number masked
        std::string detail;  // Abandoned: why
    };

    PacedRun(Session& session, TimedRun& run, Purpose purpose,
             std::chrono::milliseconds bound = kReplyBound);

    void start();
    // The session's link took `line` at `now` (called from within the send path); the bound
    // counts from then, since starting may have waited on the operator's answer to a question.
    void commandSent(std::string_view line, Clock::time_point now);
    void replyHandled(const ReplyOutcome& reply);
    void timePassed(Clock::time_point now);
    void abandon(std::string why);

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
    void advance();
    // At the step in flight, else at the last step performed.
    Failure inFlightFailure(Cause cause) const;
    void fail(Failure failure);
    std::optional<Cause> refusal(const ReplyOutcome& reply) const;

    Session& session_;
    TimedRun& run_;
    Purpose purpose_;
    std::chrono::milliseconds bound_;
    State state_ = State::Idle;
    Failure failure_;
    std::vector<int> unsent_;
    std::optional<std::string> justSent_;  // set by commandSent during a tick
    std::optional<std::string> inFlight_;
    int inFlightStep_ = 0;
    Clock::time_point deadline_{};
};

// The one box a run paced by replies still owes the operator when it failed: none where the
// reply's own box, the run's or the refusal to start has told it; else the link's first sign
// that the switcher went, or the program's silence box, with the step.
std::optional<LinkFailure> failureToTell(const Session& session, const PacedRun::Failure& failure);

// "SP05", "RCTI", "PN": the mnemonic and number of a command line, enough to name its step.
std::string commandItem(std::string_view line);

}  // namespace xrv
