#include "catalogue/routes.h"

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "catalogue/password.h"
#include "catalogue/patterns.h"
#include "catalogue/reply_forms.h"
#include "catalogue/titles.h"

namespace xrv {

namespace {

// Each reply's form mirrors the command that sets the item.

constexpr ReplyRoute kRoutes[] = {
    {.prefix = "SP",
     .parse = ParseSequencePattern,
     .whole = WholeSequencePattern,
     .item = "シーケンス・パターン",
     .numbered = true},
    // "OP05" or "OPFR" names the active pattern; "OP07" and 16 sources are a memory pattern.
    {.prefix = "OP",
     .parse = ParsePattern,
     .whole = WholePattern,
     .item = "メモリ・パターン",
     .numbered = true},
    {.prefix = "CTI",
     .parse = ParseInputTitleDisplay,
     .whole = WholeInputTitleDisplay,
     .item = "入力タイトル表示"},
    {.prefix = "CTO",
     .parse = ParseOutputTitleDisplay,
     .whole = WholeOutputTitleDisplay,
     .item = "出力タイトル表示"},
    {.prefix = "CTPI",
     .parse = ParseTitlePosition,
     .whole = WholeTitlePosition,
     .item = "タイトル表示位置"},
    {.prefix = "TSDR",
     .parse = ParseCalendarRange,
     .whole = WholeCalendarRange,
     .item = "カレンダ表示範囲"},
    {.prefix = "TSDS",
     .parse = ParseCalendarSize,
     .whole = WholeCalendarSize,
     .item = "カレンダ表示サイズ"},
    {.prefix = "TSI",
     .parse = ParseInputCalendarDisplay,
     .whole = WholeInputCalendarDisplay,
     .item = "入力カレンダ表示"},
    {.prefix = "TSO",
     .parse = ParseOutputCalendarDisplay,
     .whole = WholeOutputCalendarDisplay,
     .item = "出力カレンダ表示"},
    {.prefix = "ABO",
     .parse = ParseAlarmBuzzer,
     .whole = WholeAlarmBuzzer,
     .item = "アラーム・ブザー出力"},
    {.prefix = "ADT",
     .parse = ParseAlarmDuration,
     .whole = WholeAlarmDuration,
     .item = "アラーム継続時間"},
    {.prefix = "AD", .parse = ParseAlarmDisplay, .whole = WholeAlarmDisplay, .item = "アラーム表示"},
    {.prefix = "AIP",
     .parse = ParseAlarmPolarity,
     .whole = WholeAlarmPolarity,
     .item = "アラーム入力極性"},
    {.prefix = "AR", .parse = ParseAlarmReturn, .whole = WholeAlarmReturn, .item = "アラーム復帰"},
    {.prefix = "AIN",
     .parse = ParseAlarmInputs,
     .whole = WholeAlarmInputs,
     .item = "アラーム入力"},
    {.prefix = "AOM",
     .parse = ParseAlarmOutputs,
     .whole = WholeAlarmOutputs,
     .item = "アラーム出力"},
    {.prefix = "AOS",
     .parse = ParseAlarmTerminals,
     .whole = WholeAlarmTerminals,
     .item = "アラーム端子"},
    {.prefix = "PM", .parse = ParseMenuLock, .whole = WholeMenuLock, .item = "メニュー・ロック"},
    {.prefix = "PN",
     .parse = ParsePasswordNumber,
     .whole = WholePasswordNumber,
     .item = "パスワード"},
    {.prefix = "PO", .parse = ParseOperationLock, .whole = WholeOperationLock, .item = "操作ロック"},
    {.prefix = "CTAB",
     .parse = ParseTitleFineBottom,
     .whole = WholeTitleFine,
     .item = "下段タイトルの表示位置微調整"},
    {.prefix = "CTAT",
     .parse = ParseTitleFineTop,
     .whole = WholeTitleFine,
     .item = "上段タイトルの表示位置微調整"},
    {.prefix = "CT",
     .parse = ParseTitle,
     .whole = WholeTitle,
     .item = "入力",
     .numbered = true},
};

}  // namespace

std::span<const ReplyRoute> replyRoutes() {
    return kRoutes;
}

}  // namespace xrv
