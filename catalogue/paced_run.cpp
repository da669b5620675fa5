/*
 * Drives a TimedRun one command at a time, sending the next only after the reply to the last has
 * been accepted. advance ticks the run until commandSent reports a line on the link, replyHandled
 * judges the reply against that line, and receiveHandled calls advance again. timePassed ends the
 * run as silent or, after the settle interval, as done. While it runs it holds the session's
 * awaited request and reply boxes. Failures after the start go through fail, which copies what the
 * session holds before giving it back.
 */
#include "catalogue/paced_run.h"

#include <utility>

#include "core/password_mask.h"
#include "core/reply_handler.h"
#include "core/wire_fields.h"

namespace xrv {

namespace {

std::string withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

std::optional<LinkFailure> failureToTell(const Session& session, const PacedRun::Failure& failure) {
    using Cause = PacedRun::Cause;
    switch (failure.cause) {
        case Cause::Abandoned:
            // Ended because the link went: its own box, with the step.
            if (!failure.link) return std::nullopt;
            break;
        case Cause::Refused:
        case Cause::Damaged:
            // The reply's own box, with the step.
            if (!failure.replyBox) return std::nullopt;
            break;
        case Cause::NotReady:
        case Cause::NotSent:
            return std::nullopt;
        // This text comes from detail alone; link and replyBox are not consulted, because the
        // step's command was refused before it could reach the link.
        case Cause::Withheld: {
            return LinkFailure{session.edition.warningBox,
                               Message::joined({failure.detail, stoppedAtStepText(failure.step, failure.item)}),
                               false};
        }
        case Cause::NotAnswer:
        case Cause::Unasked:
        case Cause::Silent:
            break;
    }
    // A link that went is the reason, whatever the replies did before.
    const LinkFailure fallback =
        failure.cause == Cause::Silent
            ? LinkFailure{session.edition.silenceBox, std::string(session.edition.silenceText), true}
            : LinkFailure{session.edition.errorBox, std::string(kRepliesMismatchText), false};
    // The fallback is used only for Silent, NotAnswer and Unasked with neither box kept; the other
    // causes have returned by now or have a box of their own.
    LinkFailure told = failure.link ? *failure.link : failure.replyBox.value_or(fallback);
    told.text = Message::joined({told.text, stoppedAtStepText(failure.step, failure.item)});
    return told;
}

std::string commandItem(std::string_view command) {
    // The password step is named by its mnemonic alone, never by digits of the number.
    const std::string masked = maskPasswordNumber(command);
    // The view points into masked, which must stay a named local until the substr has been copied
    // out.
    const std::string_view line = masked;
    std::size_t n = 0;
    while (n < line.size() && line[n] >= 'A' && line[n] <= 'Z') ++n;
    // At most two digits are kept, so SP0512 gives SP05, and RCTI with no digits stays whole.
    std::size_t digits = 0;
    while (n + digits < line.size() && digits < 2 && line[n + digits] >= '0' &&
           line[n + digits] <= '9') {
        ++digits;
    }
    return std::string(line.substr(0, n + digits));
}

// Keeps references only: the session and the run must both outlive this object, since even the
// destructor may touch them.
PacedRun::PacedRun(Session& session, TimedRun& run, RefusedStep refused,
                   std::chrono::milliseconds bound)
    : session_(session), run_(run), refused_(refused), bound_(bound) {}

// Only Running holds the session. Idle has not taken it yet, and a finished run has already given
// it back.
PacedRun::~PacedRun() {
    if (state_ == State::Running) releaseSession();
}

void PacedRun::releaseSession() {
    session_.awaitedRequest.reset();
    session_.holdReplyBoxes = false;
    session_.heldReplyBox.reset();
    run_.setRefusalEndsRun(false);  // the same steps may run at fixed pace next
}

void PacedRun::start() {
    if (state_ != State::Idle) return;
    // If the run does not start, failure_ keeps its defaults, NotReady at step 0, and the
    // session's fields are left alone.
    if (!run_.start()) {
        state_ = State::Failed;
        return;
    }
    state_ = State::Running;
    run_.setRefusalEndsRun(refused_ == RefusedStep::EndsTheRun);
    // An empty request means that a run holds the session with no command in flight; a reset one
    // means that no run is waiting on replies.
    session_.awaitedRequest.emplace();
    session_.holdReplyBoxes = true;
    // A box left from before must not be reported as this run's failure.
    session_.heldReplyBox.reset();
    advance(Clock::now());
}

void PacedRun::commandSent(std::string_view line, Clock::time_point now) {
    // Copied because advance looks at it only after the tick has returned, when the caller's
    // buffer may be gone.
    justSent_ = std::string(line);
    deadline_ = now + bound_;
}

// Ticks until a step has put its command on the link or the run has ended; steps whose encoder
// refused are noted and passed over at once.
void PacedRun::advance(Clock::time_point now) {
    // A tick can spin the event loop, so receiveHandled may be entered while this loop is at work;
    // the flag keeps it from starting a second one.
    advancing_ = true;
    while (state_ == State::Running) {
        const int stepBefore = run_.lastStep();
        justSent_.reset();
        run_.tick();
        // A tick that leaves lastStep unchanged took no step, and without this test the previous
        // step would be noted again as unsent.
        const bool newStep = run_.lastStep() != stepBefore;
        if (justSent_) {
            current_ = std::move(justSent_);
            currentStep_ = run_.lastStep();
            awaiting_ = true;
            session_.awaitedRequest = *current_;
            break;
        }
        if (newStep && run_.lastLine()) {
            // Built but not taken by the link (gone, or the line too long for its buffer): the
            // step is not carried out, and its box has told why.
            Failure failure;
            failure.cause = Cause::NotSent;
            failure.step = run_.lastStep();
            failure.command = *run_.lastLine();
            fail(std::move(failure));
            break;
        }
        if (newStep && run_.endingRefusal()) {
            Failure failure;
            failure.cause = Cause::Withheld;
            failure.step = run_.lastStep();
            failure.detail = *run_.endingRefusal();
            fail(std::move(failure));
            break;
        }
        if (newStep) unsent_.push_back(run_.lastStep());
        if (!run_.running()) {
            // If a command went, a further line within the next 300 ms still fails the run as
            // Unasked. If no step sent anything, no reply can be due and the run is done at once.
            if (current_) {
                settling_ = true;
                deadline_ = now + kSettle;
            } else {
                state_ = State::Done;
                releaseSession();
            }
            break;
        }
    }
    advancing_ = false;
}

bool canAnswer(const Session& session, std::string_view command, const ReplyOutcome& reply) {
    // Accepted for any command so that replyHandled reports them as Refused, not as NotAnswer.
    if (isStateOrError(reply.kind)) return true;
    if (!beginsWith(command, "R")) return reply.kind == ReplyKind::Go;
    return isReadBackReply(reply.kind) && answersRequest(session, command, reply.line);
}

void PacedRun::replyHandled(const ReplyOutcome& reply) {
    if (state_ != State::Running) return;
    // Tested before canAnswer because current_ is certain to hold a command only while one is
    // awaited.
    if (!awaiting_) return fail(failureOf(Cause::Unasked, reply));
    if (!canAnswer(session_, *current_, reply)) return fail(failureOf(Cause::NotAnswer, reply));
    // Cleared as soon as the answer is matched, so a second GO in the same receive finds nothing
    // awaited and fails as Unasked.
    awaiting_ = false;
    session_.awaitedRequest.emplace();
    if (isStateOrError(reply.kind)) return fail(failureOf(Cause::Refused, reply));
    if (reply.kind == ReplyKind::Damaged) return fail(failureOf(Cause::Damaged, reply));
    answered_ = true;
}

void PacedRun::receiveHandled(Clock::time_point now) {
    if (state_ != State::Running || !answered_ || advancing_) return;
    // Cleared before advancing, so that a later receive without a complete answer does not send
    // another command.
    answered_ = false;
    advance(now);
}

void PacedRun::timePassed(Clock::time_point now) {
    // With the default bound, a command sent at 0 ms is still waited for at 2999 ms and fails at
    // 3000 ms. A call that comes early does nothing.
    if (state_ != State::Running || now < deadline_) return;
    if (awaiting_) return fail(failureAtStep(Cause::Silent));
    if (settling_) {
        state_ = State::Done;
        releaseSession();
    }
}

void PacedRun::abandon(Message why) {
    // An Idle run can be abandoned too; it becomes Failed, and a later start does nothing.
    if (finished()) return;
    Failure failure = failureAtStep(Cause::Abandoned);
    failure.detail = std::move(why);
    fail(std::move(failure));
}

PacedRun::Failure PacedRun::failureAtStep(Cause cause) const {
    Failure failure;
    failure.cause = cause;
    // lastStep may have moved past the command that went last. If step 3 was sent and steps 4 and
    // 5 were passed over, a stray line while settling is still reported at step 3.
    failure.step = current_ ? currentStep_ : run_.lastStep();
    if (current_) failure.command = *current_;
    return failure;
}

PacedRun::Failure PacedRun::failureOf(Cause cause, const ReplyOutcome& reply) const {
    Failure failure = failureAtStep(cause);
    failure.replyKind = reply.kind;
    failure.errorCode = reply.errorCode;
    failure.reply = maskPasswordNumber(withoutLineEnd(reply.line));
    return failure;
}

void PacedRun::fail(Failure failure) {
    // Step 0 means no step was reached, so item stays empty.
    if (failure.step >= 1 && failure.step <= run_.stepCount()) {
        failure.item = run_.itemName(failure.step);
    }
    failure_ = std::move(failure);
    failure_.link = session_.linkFailure;  // the run's end lets it go
    // Must be copied before releaseSession, which clears the held box.
    failure_.replyBox = session_.heldReplyBox;
    releaseSession();
    state_ = State::Failed;
    awaiting_ = answered_ = settling_ = false;
    run_.stop();  // frees the session for the next run
}

std::optional<PacedRun::Clock::time_point> PacedRun::deadline() const {
    // Between an accepted answer and the next command there is no deadline, as receiveHandled
    // moves the run on.
    if (state_ != State::Running || !(awaiting_ || settling_)) return std::nullopt;
    return deadline_;
}

}  // namespace xrv
