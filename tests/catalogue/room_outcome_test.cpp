// What a room's units came to, as its table and summary box say it, without any socket.
#include "catalogue/room_outcome.h"

#include <gtest/gtest.h>

namespace xrv {
namespace {

// Lets a case give its state, step and text in one line. The text is taken by value and moved into
// the result.
UnitOutcome outcome(UnitOutcome::State state, int step, std::string text) {
    return {state, step, std::move(text)};
}

// The first line gives the total and the count for each state. The completed count appears even at
// 0, as in the third case, while other states appear only when a unit has them. After it comes one
// line per unit whose state is not Done, in list order. The state decides, not the text: #5 begins
// with 完了 but is listed because it is Incomplete.
TEST(RoomSummary, CountsEachOutcomeAndNamesEveryUnitThatDidNotComplete) {
    using State = UnitOutcome::State;
    const struct {
        std::vector<RoomUnit> units;
        std::string summary;
    } cases[] = {
        {{{"#1 192.0.2.1:50001", outcome(State::Done, 180, "完了")}}, "1台中 1台完了"},
        {{{"#1 192.0.2.1:50001", outcome(State::Done, 180, "完了")},
          {"#2 192.0.2.2:50002", outcome(State::Failed, 70, "ステップ 70（x）: 応答 E3")},
          {"#3 192.0.2.3:50003", outcome(State::Done, 180, "完了")},
          {"#4 192.0.2.4:50004",
           outcome(State::Failed, 20, "ステップ 20（y）: 3秒以内に応答がありません")}},
         "4台中 2台完了、2台失敗\n#2 192.0.2.2:50002 ステップ 70（x）: 応答 E3\n"
         "#4 192.0.2.4:50004 ステップ 20（y）: 3秒以内に応答がありません"},
        {{{"#5 192.0.2.5:50005",
           outcome(State::Incomplete, 5, "完了（送信しなかったステップ 1件: 5）")},
          {"#6 192.0.2.6:50006", outcome(State::Stopped, 9, "ステップ 9（z）: 中止しました")}},
         "2台中 0台完了、1台一部未送信、1台中止\n#5 192.0.2.5:50005 完了（送信しなかったステップ "
         "1件: 5）\n"
         "#6 192.0.2.6:50006 ステップ 9（z）: 中止しました"},
    };
    for (const auto& c : cases) EXPECT_EQ(roomSummary(c.units).japanese(), c.summary);
}

}  // namespace
}  // namespace xrv
