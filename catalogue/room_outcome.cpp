#include "catalogue/room_outcome.h"

namespace xrv {

namespace {

std::string failureText(const PacedRun::Failure& failure) {
    using Cause = PacedRun::Cause;
    switch (failure.cause) {
        case Cause::NotReady:
            return "開始できませんでした";
        case Cause::NotSent:
            return "送信できませんでした";
        case Cause::Refused:
            return "応答 " + failure.reply;
        case Cause::NotAnswer:
        case Cause::Unasked:
            return std::string(kRepliesMismatchText) + " " + failure.reply;
        case Cause::Damaged:
            return "不完全か壊れた応答 " + failure.reply;
        case Cause::Silent:
            return "3秒以内に応答がありません";
        case Cause::Abandoned:
        case Cause::Withheld:
            return failure.detail;
    }
    return {};
}

std::string stepText(const TimedRun& steps, int step) {
    if (step < 1) return {};
    const std::string item = steps.itemName(step);
    return "ステップ " + std::to_string(step) + (item.empty() ? "" : "（" + item + "）") + ": ";
}

}  // namespace

UnitOutcome unitOutcome(const PacedRun& run, const TimedRun& steps, std::string_view stoppedText) {
    UnitOutcome outcome;
    switch (run.state()) {
        case PacedRun::State::Idle:
        case PacedRun::State::Running:
            outcome.step = run.lastStep();
            outcome.text = "実行中";
            return outcome;
        case PacedRun::State::Done: {
            const std::vector<int>& unsent = run.unsentSteps();
            if (unsent.empty()) {
                outcome.state = UnitOutcome::State::Done;
                outcome.text = "完了";
                return outcome;
            }
            outcome.state = UnitOutcome::State::Incomplete;
            outcome.step = unsent.front();
            outcome.text = "完了（送信しなかったステップ " + std::to_string(unsent.size()) + "件: ";
            for (std::size_t i = 0; i < unsent.size(); ++i) {
                if (i > 0) outcome.text += "、";
                outcome.text += std::to_string(unsent[i]);
            }
            outcome.text += "）";
            return outcome;
        }
        case PacedRun::State::Failed:
            break;
    }
    const PacedRun::Failure& failure = run.failure();
    const bool stopped =
        failure.cause == PacedRun::Cause::Abandoned && failure.detail == stoppedText;
    outcome.state = stopped ? UnitOutcome::State::Stopped : UnitOutcome::State::Failed;
    outcome.step = failure.step;
    outcome.text = stepText(steps, failure.step) + failureText(failure);
    return outcome;
}

std::string roomSummary(const std::vector<RoomUnit>& units) {
    int done = 0;
    int incomplete = 0;
    int failed = 0;
    int stopped = 0;
    std::string details;
    for (const RoomUnit& unit : units) {
        switch (unit.outcome.state) {
            case UnitOutcome::State::Done:
                ++done;
                continue;
            case UnitOutcome::State::Incomplete:
                ++incomplete;
                break;
            case UnitOutcome::State::Failed:
            case UnitOutcome::State::Running:
                ++failed;
                break;
            case UnitOutcome::State::Stopped:
                ++stopped;
                break;
        }
        details += "\n" + unit.name + " " + unit.outcome.text;
    }
    std::string summary = std::to_string(units.size()) + "台中 " + std::to_string(done) + "台完了";
    if (incomplete > 0) summary += "、" + std::to_string(incomplete) + "台一部未送信";
    if (failed > 0) summary += "、" + std::to_string(failed) + "台失敗";
    if (stopped > 0) summary += "、" + std::to_string(stopped) + "台中止";
    return summary + details;
}

}  // namespace xrv
