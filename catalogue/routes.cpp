#include "catalogue/routes.h"

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "catalogue/password.h"
#include "catalogue/patterns.h"
#include "catalogue/titles.h"

namespace xrv {

namespace {

// A title's bytes travel as JIS codes of four hex digits, one for each two bytes.
constexpr std::size_t kTitleHexDigits = 2 * kMaxTitleBytes;

// Each layout mirrors the command that sets the item.

constexpr ReplyRoute kRoutes[] = {
    {"SP", ParseSequencePattern, {.fixed = 4, .perInput = 2}, "シーケンス・パターン", true},
    // "OP05" or "OPFR" names the active pattern; "OP07" and 16 sources are a memory pattern.
    {"OP",
     ParsePattern,
     {.fixed = 4, .fieldWidth = 3 * kOutputs, .fieldsMax = 1},
     "メモリ・パターン",
     true},
    {"CTI", ParseInputTitleDisplay, {.fixed = 3, .perInput = 1}, "入力タイトル表示"},
    {"CTO", ParseOutputTitleDisplay, {.fixed = 3 + kOutputs}, "出力タイトル表示"},
    {"CTPI", ParseTitlePosition, {.fixed = 4, .perInput = 1}, "タイトル表示位置"},
    {"TSDR", ParseCalendarRange, {.fixed = 5}, "カレンダ表示範囲"},
    {"TSDS", ParseCalendarSize, {.fixed = 5}, "カレンダ表示サイズ"},
    {"TSI", ParseInputCalendarDisplay, {.fixed = 3, .perInput = 1}, "入力カレンダ表示"},
    {"TSO", ParseOutputCalendarDisplay, {.fixed = 3 + kOutputs}, "出力カレンダ表示"},
    {"ABO", ParseAlarmBuzzer, {.fixed = 5}, "アラーム・ブザー出力"},
    {"ADT", ParseAlarmDuration, {.fixed = 5}, "アラーム継続時間"},
    {"AD", ParseAlarmDisplay, {.fixed = 4}, "アラーム表示"},
    {"AIP", ParseAlarmPolarity, {.fixed = 4}, "アラーム入力極性"},
    {"AR", ParseAlarmReturn, {.fixed = 4}, "アラーム復帰"},
    // As many connectors as the reply holds, each a whole two-digit channel.
    {"AIN",
     ParseAlarmInputs,
     {.fixed = 3, .fieldWidth = 2, .fieldsMin = 1, .fieldsMax = kAlarmConnectors},
     "アラーム入力"},
    {"AOM", ParseAlarmOutputs, {.fixed = 3, .perInput = kAlarmOutputs}, "アラーム出力"},
    {"AOS", ParseAlarmTerminals, {.fixed = 3, .perInput = kAlarmTerminals}, "アラーム端子"},
    {"PM", ParseMenuLock, {.fixed = 4}, "メニュー・ロック"},
    {"PN", ParsePasswordNumber, {.fixed = 2 + kPasswordLength}, "パスワード"},
    {"PO", ParseOperationLock, {.fixed = 4}, "操作ロック"},
    {"CTAB", ParseTitleFineBottom, {.fixed = 6}, "下段タイトルの表示位置微調整"},
    {"CTAT", ParseTitleFineTop, {.fixed = 6}, "上段タイトルの表示位置微調整"},
    {"CT", ParseTitle, {.fixed = 4 + kTitleHexDigits}, "入力", true},
};

}  // namespace

std::span<const ReplyRoute> replyRoutes() {
    return kRoutes;
}

}  // namespace xrv
