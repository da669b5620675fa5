/*
 * Ties the mnemonic at the start of a read-back reply to the parser that stores it, the check that
 * it is whole, and the item's name. The checks start reading at a fixed offset equal to the length
 * of their row's prefix, for example 3 for "ABO" and 4 for "CTPI", so a prefix and its check must
 * change together. Rows marked numbered are those whose mnemonic is followed by a two-digit number
 * in the reply. The two fine-position rows share one check but have separate parsers, because
 * their replies differ only in the mnemonic.
 */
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
     .item = XRV_MESSAGE("Items", "シーケンス・パターン"),
     .numbered = true},
    // "OP05" or "OPFR" names the active pattern; "OP07" and 16 sources are a memory pattern.
    {.prefix = "OP",
     .parse = ParsePattern,
     .whole = WholePattern,
     .item = XRV_MESSAGE("Items", "メモリ・パターン"),
     .numbered = true},
    {.prefix = "CTI",
     .parse = ParseInputTitleDisplay,
     .whole = WholeInputTitleDisplay,
     .item = XRV_MESSAGE("Items", "入力タイトル表示")},
    {.prefix = "CTO",
     .parse = ParseOutputTitleDisplay,
     .whole = WholeOutputTitleDisplay,
     .item = XRV_MESSAGE("Items", "出力タイトル表示")},
    {.prefix = "CTPI",
     .parse = ParseTitlePosition,
     .whole = WholeTitlePosition,
     .item = XRV_MESSAGE("Items", "タイトル表示位置")},
    {.prefix = "TSDR",
     .parse = ParseCalendarRange,
     .whole = WholeCalendarRange,
     .item = XRV_MESSAGE("Items", "カレンダ表示範囲")},
    {.prefix = "TSDS",
     .parse = ParseCalendarSize,
     .whole = WholeCalendarSize,
     .item = XRV_MESSAGE("Items", "カレンダ表示サイズ")},
    {.prefix = "TSI",
     .parse = ParseInputCalendarDisplay,
     .whole = WholeInputCalendarDisplay,
     .item = XRV_MESSAGE("Items", "入力カレンダ表示")},
    {.prefix = "TSO",
     .parse = ParseOutputCalendarDisplay,
     .whole = WholeOutputCalendarDisplay,
     .item = XRV_MESSAGE("Items", "出力カレンダ表示")},
    {.prefix = "ABO",
     .parse = ParseAlarmBuzzer,
     .whole = WholeAlarmBuzzer,
     .item = XRV_MESSAGE("Items", "アラーム・ブザー出力")},
    {.prefix = "ADT",
     .parse = ParseAlarmDuration,
     .whole = WholeAlarmDuration,
     .item = XRV_MESSAGE("Items", "アラーム継続時間")},
    {.prefix = "AD", .parse = ParseAlarmDisplay, .whole = WholeAlarmDisplay, .item = XRV_MESSAGE("Items", "アラーム表示")},
    {.prefix = "AIP",
     .parse = ParseAlarmPolarity,
     .whole = WholeAlarmPolarity,
     .item = XRV_MESSAGE("Items", "アラーム入力極性")},
    {.prefix = "AR", .parse = ParseAlarmReturn, .whole = WholeAlarmReturn, .item = XRV_MESSAGE("Items", "アラーム復帰")},
    {.prefix = "AIN",
     .parse = ParseAlarmInputs,
     .whole = WholeAlarmInputs,
     .item = XRV_MESSAGE("Items", "アラーム入力")},
    {.prefix = "AOM",
     .parse = ParseAlarmOutputs,
     .whole = WholeAlarmOutputs,
     .item = XRV_MESSAGE("Items", "アラーム出力")},
    {.prefix = "AOS",
     .parse = ParseAlarmTerminals,
     .whole = WholeAlarmTerminals,
     .item = XRV_MESSAGE("Items", "アラーム端子")},
    {.prefix = "PM", .parse = ParseMenuLock, .whole = WholeMenuLock, .item = XRV_MESSAGE("Items", "メニュー・ロック")},
    {.prefix = "PN",
     .parse = ParsePasswordNumber,
     .whole = WholePasswordNumber,
     .item = XRV_MESSAGE("Items", "パスワード")},
    {.prefix = "PO", .parse = ParseOperationLock, .whole = WholeOperationLock, .item = XRV_MESSAGE("Items", "操作ロック")},
    {.prefix = "CTAB",
     .parse = ParseTitleFineBottom,
     .whole = WholeTitleFine,
     .item = XRV_MESSAGE("Items", "下段タイトルの表示位置微調整")},
    {.prefix = "CTAT",
     .parse = ParseTitleFineTop,
     .whole = WholeTitleFine,
     .item = XRV_MESSAGE("Items", "上段タイトルの表示位置微調整")},
    {.prefix = "CT",
     .parse = ParseTitle,
     .whole = WholeTitle,
     .item = XRV_MESSAGE("Items", "入力"),
     .numbered = true},
};

}  // namespace

// The span points into a constant table that lives as long as the program, so a session may keep
// it without copying or owning anything. The send-all and read-back runs also use it to name their
// steps, by looking up a request without its leading "R": "RADT" becomes "ADT", which also begins
// with "AD". A new row therefore has to respect the table's order for the step names as well as
// for the replies.
std::span<const ReplyRoute> replyRoutes() {
    return kRoutes;
}

}  // namespace xrv
