/*
 * Paces a bulk send by timer ticks and makes sure that each way of ending it leaves the session
 * usable. start() claims the session by setting setAllCounter to 1, tick() then either performs a
 * step or waits for late answers, and release() sets the counter back to 0. Errors, link failures
 * and normal completion all go through stop(), which also shows the collected warnings; the
 * destructor releases without showing them.
 */
#include "catalogue/timed_run.h"

#include "catalogue/item_form.h"
#include "catalogue/wire.h"
#include "core/send_path.h"

namespace xrv {

namespace {

// How long a run that has sent its last step waits for the answers still due: the reply
// watchdog's bound.
constexpr std::chrono::milliseconds kAnswersDue{3500};

}  // namespace

std::string stoppedAtStepText(int step) {
    return "ステップ " + std::to_string(step) + " で中断しました。";
}

TimedRun::TimedRun(Session& session, int intervalMs) : session_(session), intervalMs_(intervalMs) {}

TimedRun::~TimedRun() {
    // Only a run under way may reset the counter, since it is shared and could belong to another
    // run on the same session.
    if (running_) release();
}

bool TimedRun::start() {
    if (!linkReady(session_)) {
        showNotConnected(session_);
        return false;
    }
    // A nonzero counter means some run already holds the session, and confirmStart() is then not
    // asked at all.
    if (session_.work.setAllCounter != 0 || !confirmStart()) return false;
    session_.work.setAllCounter = 1;
    session_.holdLinkFailures = true;
    session_.linkFailure.reset();
    running_ = true;
    draining_ = false;
    lastStep_ = 0;
    lastLine_.reset();
    firstUnanswered_ = 0;
    warningKinds_.clear();
    deferred_.clear();
    progress_.closeEnabled = false;
    progress_.closeDialog = false;
    return true;
}

void TimedRun::tick() {
    if (!running_ || inTick_) return;
    inTick_ = true;
    if (!stopOnLinkFailure(false)) {
        if (draining_) {
            drainTick();
        } else {
            performTick();
        }
    }
    inTick_ = false;
}

void TimedRun::release() {
    session_.work.setAllCounter = 0;
    session_.holdLinkFailures = false;
    session_.linkFailure.reset();
    running_ = false;
    draining_ = false;
}

void TimedRun::stop() {
    if (!running_) return;
    release();
    progress_.closeEnabled = true;
    showDeferredWarnings();
}

bool TimedRun::stopOnError() {
    if (session_.work.replyErrorFlag == 0) return false;
    session_.work.replyErrorFlag = 0;
    stop();
    return true;
}

bool TimedRun::stopOnLinkFailure(bool duringStep) {
    if (!session_.linkFailure) return false;
    // Copied because stop() clears the session's failure, and stop() has to come before the box so
    // that nothing runs on behind it.
    const LinkFailure failure = *session_.linkFailure;
    int step = duringStep ? lastStep_ : nextStep();
    // If step 5 is still unanswered when step 8 is due, the box names 5, not 8. While draining
    // there is no next step, so the last one sent stands in.
    if (failure.commandUnanswered && firstUnanswered_ != 0) step = firstUnanswered_;
    if (draining_) step = firstUnanswered_ != 0 ? firstUnanswered_ : lastStep_;
    stop();
    session_.notifier.show(failure.style, failure.text + "\n" + stoppedAtStepText(step));
    return true;
}

void TimedRun::finish(bool closeDialog, std::string stepTextAfter) {
    closeOnFinish_ = closeDialog;
    stepTextAfter_ = std::move(stepTextAfter);
    // The answers still due may yet show that the switcher went away during the last steps.
    if (session_.work.replyPending != 0 && session_.replyWatchdogRuns) {
        draining_ = true;
        drainUntil_ = std::chrono::steady_clock::now() + kAnswersDue;
        return;
    }
    complete();
}

void TimedRun::complete() {
    draining_ = false;
    stop();
    // Set only after stop() has shown the deferred warnings, so the dialog is not marked for
    // closing before them.
    progress_.closeDialog = closeOnFinish_;
    progress_.stepText = stepTextAfter_;
    progress_.position = 0;
}

void TimedRun::drainTick() {
    if (stopOnError()) return;
    // Waiting ends with the last answer or at the deadline, and the run completes normally in both
    // cases.
    if (session_.work.replyPending != 0 && std::chrono::steady_clock::now() < drainUntil_) return;
    complete();
}

void TimedRun::perform(int step, const Encoded& command, bool quiet) {
    // Every command sent so far has had its answer.
    if (session_.work.replyPending == 0) firstUnanswered_ = 0;
    lastStep_ = step;
    lastLine_ = command.line;
    if (command) {
        sendLine(session_, *command.line);
        // Keeps the oldest step: if 5 is unanswered when 6 goes out, the value stays 5 until
        // nothing is pending.
        if (firstUnanswered_ == 0) firstUnanswered_ = step;
        stopOnLinkFailure(true);
    } else if (!quiet) {
        warn(step, command.refusal);
    }
}

void TimedRun::warn(int step, const std::string& refusal) {
    const std::string kind = refusalKind(refusal);
    // The first refusal of a kind makes an empty list and is shown at once; later ones only add
    // their item name to it.
    auto [entry, first] = deferred_.try_emplace(kind);
    if (!first) {
        entry->second.push_back(itemName(step));
        return;
    }
    warningKinds_.push_back(kind);
    // A refusal that names its own item needs no second line.
    const std::string text = kind == refusal ? refusal + "\n" + itemName(step) : refusal;
    session_.notifier.showNow(session_.edition.warningBox, text);
}

void TimedRun::showDeferredWarnings() {
    std::string text;
    for (const std::string& kind : warningKinds_) {
        const std::vector<std::string>& items = deferred_[kind];
        // An empty list means the kind occurred once and has already been shown in full.
        if (items.empty()) continue;
        text += "\n\n" + kind + "\n";
        for (std::size_t k = 0; k < items.size(); ++k) text += (k == 0 ? "" : "、") + items[k];
    }
    warningKinds_.clear();
    deferred_.clear();
    if (text.empty()) return;
    session_.notifier.show(session_.edition.warningBox, std::string(kMoreRefusalsText) + text);
}

SetAllRun::SetAllRun(Session& session, Options options)
    : TimedRun(session, options.intervalMs), options_(std::move(options)) {}

void SetAllRun::performTick() {
    if (stopOnError()) {
        if (options_.errorFlagBox) session_.notifier.show(boxes::kNetError, kErrorFlagText);
        return;
    }
    const int s = session_.work.setAllCounter;
    const Encoded command = options_.item(s);
    perform(s, command, !command && command.refusal == options_.quietRefusal);
    if (!running()) return;  // stopped while a warning was open
    progress_.stepText = std::to_string(s);
    // Must come before finish(), which may release the session by setting the counter to 0;
    // writing s + 1 afterwards would leave the session looking busy.
    session_.work.setAllCounter = s + 1;
    if (s >= stepCount()) {
        finish(false, "  ");  // an item dialog stays open after its Set all
    }
}

}  // namespace xrv
