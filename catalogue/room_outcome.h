#pragma once

#include <string>
#include <vector>

#include "catalogue/paced_run.h"

namespace xrv {

// What one unit's run came to, in the words of the room's table and its summary box.
struct UnitOutcome {
    enum class State { Running, Done, Incomplete, Failed, Stopped };
    State state = State::Running;
    int step = 0;      // the failed step, or the step under way
    Message text;  // "完了", "ステップ 70（出力06）: 応答 E3", ...
};

// The outcome of `run` (a send-all or read-back whose steps `steps` names), by its state. A
// run ended with `stoppedText` as its reason counts as stopped by the operator, not failed.
UnitOutcome unitOutcome(const PacedRun& run, const TimedRun& steps, MessageTemplate stoppedText);

struct RoomUnit {
    std::string name;  // "#3 127.0.0.1:50321"
    UnitOutcome outcome;
};

// The summary box of a run to several units: "24台中 22台完了、2台失敗", then a line for each unit
// that did not complete, with its step.
Message roomSummary(const std::vector<RoomUnit>& units);

}  // namespace xrv
