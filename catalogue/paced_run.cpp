#include "catalogue/paced_run.h"

#include <utility>

#include "core/password_mask.h"
#include "core/reply_handler.h"

namespace xrv {

namespace {

bool isStateOrError(ReplyKind kind) {
    return kind == ReplyKind::Error || kind == ReplyKind::ModeDifference ||
           kind == ReplyKind::Menu || kind == ReplyKind::Alarm;
}

std::string withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

std::optional<LinkFailure> failureToTell(const Session& session, const PacedRun::Failure& failure) {
    using Cause = PacedRun::Cause;
    switch (failure.cause) {
        case Cause::NotReady:
        case Cause::Refused:
        case Cause::Damaged:
        case Cause::NotSent:
        case Cause::Abandoned:
            return std::nullopt;
        case Cause::NotAnswer:
        case Cause::Silent:
            break;
    }
    LinkFailure told = session.linkFailure.value_or(LinkFailure{
        session.edition.silenceBox, std::string(session.edition.silenceText), true});
    told.text += "\n" + stoppedAtStepText(failure.step);
    return told;
}

std::string commandItem(std::string_view command) {
    // The password step is named by its mnemonic alone, never by digits of the number.
    const std::string masked = maskPasswordNumber(command);
    const std::string_view line = masked;
    std::size_t n = 0;
    while (n < line.size() && line[n] >= 'A' && line[n] <= 'Z') ++n;
    std::size_t digits = 0;
    while (n + digits < line.size() && digits < 2 && line[n + digits] >= '0' &&
           line[n + digits] <= '9') {
        ++digits;
    }
    return std::string(line.substr(0, n + digits));
}

PacedRun::PacedRun(Session& session, TimedRun& run, Purpose purpose,
                   std::chrono::milliseconds bound)
    : session_(session), run_(run), purpose_(purpose), bound_(bound) {}

void PacedRun::start() {
    if (state_ != State::Idle) return;
    if (!run_.start()) {
        state_ = State::Failed;
        return;
    }
    state_ = State::Running;
    advance();
}

void PacedRun::commandSent(std::string_view line, Clock::time_point now) {
    justSent_ = std::string(line);
    deadline_ = now + bound_;
}

// Ticks until a step has put its command on the link or the run has ended; steps whose encoder
// refused are noted and passed over at once.
void PacedRun::advance() {
    while (state_ == State::Running) {
        const int stepBefore = run_.lastStep();
        justSent_.reset();
        run_.tick();
        const bool newStep = run_.lastStep() != stepBefore;
        if (justSent_) {
            inFlight_ = std::move(justSent_);
            inFlightStep_ = run_.lastStep();
            return;
        }
        if (newStep && run_.lastLine()) {
            // A line that the link did not take: the run goes on past a line too long for the
            // buffer, and ends when the link is gone.
            if (!run_.running()) {
                Failure failure;
                failure.cause = Cause::NotSent;
                failure.step = run_.lastStep();
                failure.command = *run_.lastLine();
                fail(std::move(failure));
                return;
            }
            unsent_.push_back(run_.lastStep());
        } else if (newStep) {
            unsent_.push_back(run_.lastStep());
        }
        if (!run_.running()) {
            state_ = State::Done;
            return;
        }
    }
}

std::optional<PacedRun::Cause> PacedRun::refusal(const ReplyOutcome& reply) const {
    if (isStateOrError(reply.kind)) return Cause::Refused;
    if (purpose_ == Purpose::Push) {
        if (reply.kind == ReplyKind::Go) return std::nullopt;
        return Cause::Refused;
    }
    if (!answersRequest(session_, *inFlight_, reply.line)) return Cause::NotAnswer;
    if (reply.kind == ReplyKind::Damaged) return Cause::Damaged;
    return std::nullopt;
}

void PacedRun::replyHandled(const ReplyOutcome& reply) {
    if (state_ != State::Running) return;
    if (!inFlight_) return;
    if (const auto cause = refusal(reply)) {
        Failure failure = inFlightFailure(*cause);
        failure.replyKind = reply.kind;
        failure.errorCode = reply.errorCode;
        failure.reply = maskPasswordNumber(withoutLineEnd(reply.line));
        fail(std::move(failure));
        return;
    }
    inFlight_.reset();
    advance();
}

void PacedRun::timePassed(Clock::time_point now) {
    if (state_ != State::Running || !inFlight_ || now < deadline_) return;
    fail(inFlightFailure(Cause::Silent));
}

void PacedRun::abandon(std::string why) {
    if (finished()) return;
    Failure failure = inFlightFailure(Cause::Abandoned);
    failure.detail = std::move(why);
    fail(std::move(failure));
}

PacedRun::Failure PacedRun::inFlightFailure(Cause cause) const {
    Failure failure;
    failure.cause = cause;
    failure.step = inFlight_ ? inFlightStep_ : run_.lastStep();
    if (inFlight_) failure.command = *inFlight_;
    return failure;
}

void PacedRun::fail(Failure failure) {
    failure_ = std::move(failure);
    state_ = State::Failed;
    inFlight_.reset();
    run_.stop();  // frees the session for the next run
}

std::optional<PacedRun::Clock::time_point> PacedRun::deadline() const {
    if (state_ != State::Running || !inFlight_) return std::nullopt;
    return deadline_;
}

}  // namespace xrv
