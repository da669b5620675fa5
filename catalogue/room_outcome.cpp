/*
 * Puts the result of a paced run into words, first for one unit and then for a whole room.
 * unitOutcome maps the run's state to a UnitOutcome, and takes the wording of a failure from
 * failureText. roomSummary then counts the stored outcomes and reuses their texts as detail lines.
 * The functions keep no state and change neither the run nor the units.
 */
#include "catalogue/room_outcome.h"

namespace xrv {

namespace {

Message failureText(const PacedRun::Failure& failure) {
    using Cause = PacedRun::Cause;
    switch (failure.cause) {
        case Cause::NotReady:
            return XRV_MESSAGE("RoomRunDialog", "開始できませんでした");
        case Cause::NotSent:
            return XRV_MESSAGE("RoomRunDialog", "送信できませんでした");
        case Cause::Refused:
            return {XRV_MESSAGE("RoomRunDialog", "応答 %1"), {failure.reply}};
        case Cause::NotAnswer:
        case Cause::Unasked:
            return Message::joined({kRepliesMismatchText, failure.reply}, " ");
        case Cause::Damaged:
            return {XRV_MESSAGE("RoomRunDialog", "不完全か壊れた応答 %1"), {failure.reply}};
        case Cause::Silent:
            return XRV_MESSAGE("RoomRunDialog", "3秒以内に応答がありません");
        // These two causes bring their own message in the failure's detail, which is passed on
        // unchanged.
        case Cause::Abandoned:
        case Cause::Withheld:
            return failure.detail;
    }
    return {};
}

}  // namespace

UnitOutcome unitOutcome(const PacedRun& run, const TimedRun& steps, MessageTemplate stoppedText) {
    UnitOutcome outcome;
    switch (run.state()) {
        // A run not yet started reads the same as one under way; the outcome's state keeps its
        // default, Running.
        case PacedRun::State::Idle:
        case PacedRun::State::Running:
            outcome.step = run.lastStep();
            outcome.text = XRV_MESSAGE("RoomRunDialog", "実行中");
            return outcome;
        case PacedRun::State::Done: {
            const std::vector<int>& unsent = run.unsentSteps();
            if (unsent.empty()) {
                outcome.state = UnitOutcome::State::Done;
                outcome.text = XRV_MESSAGE("RoomRunDialog", "完了");
                return outcome;
            }
            outcome.state = UnitOutcome::State::Incomplete;
            // A run can reach its end with steps left unsent. The first of them stands as the
            // outcome's step, and the text lists them all: steps 3 and 70 give a count of 2 and
            // both numbers.
            outcome.step = unsent.front();
            std::vector<Message> numbers;
            for (const int step : unsent) numbers.emplace_back(std::to_string(step));
            outcome.text = {XRV_MESSAGE("RoomRunDialog", "完了（送信しなかったステップ %1件: %2）"),
                            {std::to_string(unsent.size()), Message::joined(std::move(numbers), kListSeparator)}};
            return outcome;
        }
        case PacedRun::State::Failed:
            break;
    }
    const PacedRun::Failure& failure = run.failure();
    // Abandoned alone does not mean the operator stopped the run; the detail must also come from
    // the stoppedText template. An abandoned run with another reason counts as failed.
    const bool stopped =
        failure.cause == PacedRun::Cause::Abandoned && failure.detail.isTemplate(stoppedText.source);
    outcome.state = stopped ? UnitOutcome::State::Stopped : UnitOutcome::State::Failed;
    outcome.step = failure.step;
    const Message what = failureText(failure);
    // A step below 1 means the failure belongs to no step, so no item name is looked up.
    if (failure.step < 1) {
        outcome.text = what;
    } else {
        outcome.text = stepOutcomeLine(failure.step, steps.itemName(failure.step), what);
    }
    return outcome;
}

Message roomSummary(const std::vector<RoomUnit>& units) {
    int done = 0;
    int incomplete = 0;
    int failed = 0;
    int stopped = 0;
    std::vector<Message> details;
    for (const RoomUnit& unit : units) {
        switch (unit.outcome.state) {
            case UnitOutcome::State::Done:
                ++done;
                // Skips the detail line below; the cases that break get one.
                continue;
            case UnitOutcome::State::Incomplete:
                ++incomplete;
                break;
            case UnitOutcome::State::Failed:
            // A unit still marked running when the summary is made did not complete, so it counts
            // as failed.
            case UnitOutcome::State::Running:
                ++failed;
                break;
            case UnitOutcome::State::Stopped:
                ++stopped;
                break;
        }
        details.push_back(Message::joined({unit.name, unit.outcome.text}, " "));
    }
    std::vector<Message> counts{{XRV_MESSAGE("RoomRunDialog", "%1台中 %2台完了"),
                                 {std::to_string(units.size()), std::to_string(done)}}};
    if (incomplete > 0)
        counts.push_back({XRV_MESSAGE("RoomRunDialog", "、%1台一部未送信"), {std::to_string(incomplete)}});
    if (failed > 0) counts.push_back({XRV_MESSAGE("RoomRunDialog", "、%1台失敗"), {std::to_string(failed)}});
    if (stopped > 0) counts.push_back({XRV_MESSAGE("RoomRunDialog", "、%1台中止"), {std::to_string(stopped)}});
    // The headline needs the totals from the loop, so it is built last and put in front. Its parts
    // bring their own leading commas and are joined with nothing between them.
    details.insert(details.begin(), Message::joined(std::move(counts), ""));
    return Message::joined(std::move(details));
}

}  // namespace xrv
