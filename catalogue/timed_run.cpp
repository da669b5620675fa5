#include "catalogue/timed_run.h"

#include "catalogue/item_form.h"
#include "catalogue/wire.h"
#include "core/reply_handler.h"
#include "core/send_path.h"
#include "core/wire_fields.h"

namespace xrv {

namespace {

// How long a run that has sent its last step waits for the answers still due: the reply
// watchdog's bound.
constexpr std::chrono::milliseconds kAnswersDue{3500};

}  // namespace

Message unansweredCommandsText(int count) {
    return {XRV_MESSAGE("Messages", "応答のないコマンドがありました（%1件）。"), {std::to_string(count)}};
}

Message stepOutcomeLine(int step, const Message& item, const Message& what) {
    if (item.empty()) return {XRV_MESSAGE("Messages", "ステップ %1: %2"), {std::to_string(step), what}};
    return {XRV_MESSAGE("Messages", "ステップ %1（%2）: %3"), {std::to_string(step), item, what}};
}

Message stoppedAtStepText(int step, const Message& item) {
    if (item.empty()) return {XRV_MESSAGE("Messages", "ステップ %1 で中断しました。"), {std::to_string(step)}};
    return {XRV_MESSAGE("Messages", "ステップ %1（%2）で中断しました。"), {std::to_string(step), item}};
}

TimedRun::TimedRun(Session& session, int intervalMs) : session_(session), intervalMs_(intervalMs) {}

TimedRun::~TimedRun() {
    if (!running_) return;
    release();
    session_.heldRefusal.reset();
}

bool TimedRun::start() {
    if (!linkReady(session_)) {
        showNotConnected(session_);
        return false;
    }
    if (session_.work.setAllCounter != 0 || !confirmStart()) return false;
    session_.work.setAllCounter = 1;
    session_.holdLinkFailures = true;
    session_.linkFailure.reset();
    // A command sent just before the run may still be owed its answer, which comes first.
    session_.runAnswers.emplace();
    owedBefore_ = session_.work.replyPending != 0 ? 1 : 0;
    session_.runAnswers->sent = owedBefore_;
    session_.holdRefusals = true;
    session_.heldRefusal.reset();
    running_ = true;
    draining_ = false;
    lastStep_ = 0;
    lastLine_.reset();
    firstUnanswered_ = 0;
    sent_.clear();
    refused_.clear();
    endingRefusal_.reset();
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
    session_.runAnswers.reset();
    session_.holdRefusals = false;
    running_ = false;
    draining_ = false;
}

void TimedRun::stop() {
    if (!running_) return;
    release();
    progress_.closeEnabled = true;
    showHeldRefusal();
    showDeferredWarnings();
}

Message TimedRun::stepLine(int step) const {
    const bool known = step >= 1 && step <= stepCount();
    return stoppedAtStepText(step, known ? itemName(step) : Message());
}

// Answers pair with the lines sent in order (after the one owed from before the run); an
// answer beyond them (a stray line) is put to the last line sent.
void TimedRun::showHeldRefusal() {
    if (!session_.heldRefusal) return;
    const Session::HeldRefusal box = std::move(*session_.heldRefusal);
    session_.heldRefusal.reset();
    const int k = box.answer - owedBefore_;
    const int lines = static_cast<int>(sent_.size());
    int step = 0;  // the answer owed from before the run names no step of it
    if (k >= 0 && k < lines) step = sent_[static_cast<std::size_t>(k)].first;
    if (k >= lines && lines > 0) step = sent_.back().first;
    session_.notifier.show(box.style, step == 0 ? box.text : Message::joined({box.text, stepLine(step)}));
}

bool TimedRun::stopOnError() {
    if (session_.work.replyErrorFlag == 0) return false;
    session_.work.replyErrorFlag = 0;
    stop();
    return true;
}

bool TimedRun::stopOnLinkFailure(bool duringStep) {
    if (!session_.linkFailure) return false;
    const LinkFailure failure = *session_.linkFailure;
    int step = duringStep ? lastStep_ : nextStep();
    if (failure.commandUnanswered && firstUnanswered_ != 0) step = firstUnanswered_;
    if (draining_) step = firstUnanswered_ != 0 ? firstUnanswered_ : lastStep_;
    stop();
    session_.work.replyPending = 0;  // told here: the watchdog must not tell it again
    session_.notifier.show(failure.style, Message::joined({failure.text, stepLine(step)}));
    return true;
}

void TimedRun::finish(bool closeDialog, std::string stepTextAfter) {
    closeOnFinish_ = closeDialog;
    stepTextAfter_ = std::move(stepTextAfter);
    // The answers still due may yet come, or show that the switcher went away during the last
    // steps.
    if (answersDue()) {
        draining_ = true;
        drainUntil_ = std::chrono::steady_clock::now() + kAnswersDue;
        return;
    }
    complete();
}

bool TimedRun::answersDue() const {
    // Answers come in order: the run has them all once there are as many as lines sent.
    return answersCounted() < session_.runAnswers->sent;
}

bool TimedRun::onlyReadRequests() const {
    if (sent_.empty()) return false;
    for (const auto& [step, line] : sent_) {
        if (!beginsWith(line, "R")) return false;
    }
    return true;
}

int TimedRun::answersCounted() const {
    const RunAnswers& account = *session_.runAnswers;
    if (!onlyReadRequests()) return static_cast<int>(account.answers.size());
    // A "GO" answers no read request: to a run of them it is no answer at all. The answer owed
    // from before the run may be one.
    int counted = 0;
    for (std::size_t k = 0; k < account.answers.size(); ++k) {
        const ReplyKind kind = account.answers[k].kind;
        if (k < static_cast<std::size_t>(owedBefore_) || isReadBackReply(kind) ||
            isStateOrError(kind)) {
            ++counted;
        }
    }
    return counted;
}

void TimedRun::complete() {
    draining_ = false;
    // The last step's answer may have been an error reply.
    if (stopOnError()) return;
    const std::optional<Message> unanswered = unansweredText();
    std::vector<Message> notCarriedOut;
    if (!unanswered) notCarriedOut = notCarriedOutLines();
    if (!notCarriedOut.empty()) refused_.clear();  // its list names the refused steps too
    stop();
    // A run that left work undone is no finished run: it stays open with its step and bar.
    if (unanswered) {
        session_.notifier.show(session_.edition.errorBox, *unanswered);
        return;
    }
    if (!notCarriedOut.empty()) {
        notCarriedOut.insert(notCarriedOut.begin(), kNotCarriedOutText);
        session_.notifier.show(session_.edition.warningBox, Message::joined(std::move(notCarriedOut)));
        return;
    }
    progress_.closeDialog = closeOnFinish_;
    progress_.stepText = stepTextAfter_;
    progress_.position = 0;
}

std::optional<Message> TimedRun::unansweredText() const {
    const RunAnswers& account = *session_.runAnswers;
    const int missing = account.sent - answersCounted();
    if (missing <= 0) return std::nullopt;
    Message text = unansweredCommandsText(missing);
    // Only a read-back reply tells which request it answers; a "GO" could answer any command,
    // so a run that sent anything else cannot know where the gap is.
    if (!onlyReadRequests()) return text;
    std::vector<bool> used(account.answers.size(), false);
    for (const auto& [step, line] : sent_) {
        bool found = false;
        for (std::size_t k = 0; k < account.answers.size() && !found; ++k) {
            const RunAnswers::Answer& a = account.answers[k];
            if (used[k] || !isReadBackReply(a.kind) || !answersRequest(session_, line, a.line))
                continue;
            used[k] = found = true;
        }
        if (!found) {
            return Message::joined({text, {XRV_MESSAGE("Messages", "最初はステップ %1（%2）です。"),
                                           {std::to_string(step), itemName(step)}}});
        }
    }
    return text;
}

std::vector<Message> TimedRun::notCarriedOutLines() const {
    const RunAnswers& account = *session_.runAnswers;
    // Every command had its answer, so the answers pair with the commands in order.
    std::vector<Message> lines;
    const auto owed = static_cast<std::size_t>(owedBefore_);
    for (std::size_t k = owed; k < account.answers.size() && k - owed < sent_.size(); ++k) {
        const RunAnswers::Answer& a = account.answers[k];
        if (!isStateReply(a.kind)) continue;
        const int step = sent_[k - owed].first;
        lines.push_back(stepOutcomeLine(step, itemName(step), std::string(lineBody(a.line))));
    }
    for (Message& line : refusedLines(false)) lines.push_back(std::move(line));
    return lines;
}

void TimedRun::drainTick() {
    if (stopOnError()) return;
    if (answersDue() && std::chrono::steady_clock::now() < drainUntil_) return;
    complete();
}

void TimedRun::perform(int step, const Encoded& command, bool quiet) {
    // Every command sent so far has had its answer.
    if (session_.work.replyPending == 0) firstUnanswered_ = 0;
    lastStep_ = step;
    lastLine_ = command.line;
    if (command) {
        const int sentBefore = session_.runAnswers->sent;
        sendLine(session_, *command.line);
        if (session_.runAnswers && session_.runAnswers->sent != sentBefore)
            sent_.emplace_back(step, *command.line);
        if (firstUnanswered_ == 0) firstUnanswered_ = step;
        stopOnLinkFailure(true);
    } else if (!quiet && refusalEndsRun_) {
        endingRefusal_ = command.refusal;
        stop();
    } else {
        // A quiet refusal pauses nothing, but the run's end still names its step.
        warn(step, command.refusal, !quiet);
    }
}

void TimedRun::warn(int step, const Message& refusal, bool shown) {
    const Message kind = refusalKind(refusal);
    const std::string key = kind.japanese();
    for (Refused& seen : refused_) {
        if (seen.kind.japanese() != key) continue;
        seen.items.push_back(itemName(step));
        return;
    }
    refused_.push_back({kind, {itemName(step)}, shown});
    if (!shown) return;
    // A refusal that names its own item needs no second line.
    const bool namesItem = key != refusal.japanese();
    session_.notifier.showNow(session_.edition.warningBox,
                              namesItem ? refusal : Message::joined({refusal, itemName(step)}));
}

std::vector<Message> TimedRun::refusedLines(bool notShownOnly) const {
    std::vector<Message> lines;
    for (const Refused& group : refused_) {
        const std::size_t from = notShownOnly && group.firstShown ? 1 : 0;
        if (group.items.size() <= from) continue;
        const std::vector<Message> items(group.items.begin() + static_cast<std::ptrdiff_t>(from),
                                         group.items.end());
        lines.insert(lines.end(),
                     {Message(), group.kind, Message::joined(items, kListSeparator)});
    }
    return lines;
}

void TimedRun::showDeferredWarnings() {
    std::vector<Message> lines = refusedLines(true);
    refused_.clear();
    if (lines.empty()) return;
    lines.insert(lines.begin(), kMoreRefusalsText);
    session_.notifier.show(session_.edition.warningBox, Message::joined(std::move(lines)));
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
    perform(s, command, !command && command.refusal.japanese() == options_.quietRefusal);
    if (!running()) return;  // stopped while a warning was open
    progress_.stepText = std::to_string(s);
    session_.work.setAllCounter = s + 1;
    if (s >= stepCount()) {
        finish(false, "  ");  // an item dialog stays open after its Set all
    }
}

}  // namespace xrv
