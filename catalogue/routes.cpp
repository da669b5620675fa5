/*
 * Ties each reply mnemonic to the function that parses it, the length its reply may have and the
 * name shown for the item. A reply's length is the fixed part, plus a share for each input, plus a
 * number of optional fields. With 16 inputs an "SP" reply has 4 + 2 * 16 = 36 characters, and an
 * "OP" reply has 4, or 4 + 3 * 16 = 52 with its sources. Because these lengths repeat what the
 * senders write and the parsers read, a change to a command's format has to be made in its row
 * too.
 */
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
    {.prefix = "SP",
     .parse = ParseSequencePattern,
     .layout = {.fixed = 4, .perInput = 2},
     .item = "シーケンス・パターン",
     .numbered = true},
    // "OP05" or "OPFR" names the active pattern; "OP07" and 16 sources are a memory pattern.
    {.prefix = "OP",
     .parse = ParsePattern,
     .layout = {.fixed = 4, .fieldWidth = 3 * kOutputs, .fieldsMax = 1},
     .item = "メモリ・パターン",
     .numbered = true},
    {.prefix = "CTI",
     .parse = ParseInputTitleDisplay,
     .layout = {.fixed = 3, .perInput = 1},
     .item = "入力タイトル表示"},
    {.prefix = "CTO",
     .parse = ParseOutputTitleDisplay,
     .layout = {.fixed = 3 + kOutputs},
     .item = "出力タイトル表示"},
    {.prefix = "CTPI",
     .parse = ParseTitlePosition,
     .layout = {.fixed = 4, .perInput = 1},
     .item = "タイトル表示位置"},
    {.prefix = "TSDR",
     .parse = ParseCalendarRange,
     .layout = {.fixed = 5},
     .item = "カレンダ表示範囲"},
    {.prefix = "TSDS",
     .parse = ParseCalendarSize,
     .layout = {.fixed = 5},
     .item = "カレンダ表示サイズ"},
    {.prefix = "TSI",
     .parse = ParseInputCalendarDisplay,
     .layout = {.fixed = 3, .perInput = 1},
     .item = "入力カレンダ表示"},
    {.prefix = "TSO",
     .parse = ParseOutputCalendarDisplay,
     .layout = {.fixed = 3 + kOutputs},
     .item = "出力カレンダ表示"},
    {.prefix = "ABO",
     .parse = ParseAlarmBuzzer,
     .layout = {.fixed = 5},
     .item = "アラーム・ブザー出力"},
    {.prefix = "ADT",
     .parse = ParseAlarmDuration,
     .layout = {.fixed = 5},
     .item = "アラーム継続時間"},
    {.prefix = "AD", .parse = ParseAlarmDisplay, .layout = {.fixed = 4}, .item = "アラーム表示"},
    {.prefix = "AIP",
     .parse = ParseAlarmPolarity,
     .layout = {.fixed = 4},
     .item = "アラーム入力極性"},
    {.prefix = "AR", .parse = ParseAlarmReturn, .layout = {.fixed = 4}, .item = "アラーム復帰"},
    // As many connectors as the reply holds, each a whole two-digit channel.
    {.prefix = "AIN",
     .parse = ParseAlarmInputs,
     .layout = {.fixed = 3, .fieldWidth = 2, .fieldsMin = 1, .fieldsMax = kAlarmConnectors},
     .item = "アラーム入力"},
    {.prefix = "AOM",
     .parse = ParseAlarmOutputs,
     .layout = {.fixed = 3, .perInput = kAlarmOutputs},
     .item = "アラーム出力"},
    {.prefix = "AOS",
     .parse = ParseAlarmTerminals,
     .layout = {.fixed = 3, .perInput = kAlarmTerminals},
     .item = "アラーム端子"},
    {.prefix = "PM", .parse = ParseMenuLock, .layout = {.fixed = 4}, .item = "メニュー・ロック"},
    {.prefix = "PN",
     .parse = ParsePasswordNumber,
     .layout = {.fixed = 2 + kPasswordLength},
     .item = "パスワード"},
    {.prefix = "PO", .parse = ParseOperationLock, .layout = {.fixed = 4}, .item = "操作ロック"},
    {.prefix = "CTAB",
     .parse = ParseTitleFineBottom,
     .layout = {.fixed = 6},
     .item = "下段タイトルの表示位置微調整"},
    {.prefix = "CTAT",
     .parse = ParseTitleFineTop,
     .layout = {.fixed = 6},
     .item = "上段タイトルの表示位置微調整"},
    {.prefix = "CT",
     .parse = ParseTitle,
     .layout = {.fixed = 4 + kTitleHexDigits},
     .item = "入力",
     .numbered = true},
};

}  // namespace

// The span views a constant array that lives as long as the program, so a session can keep it
// without owning or copying any rows. The same rows also name the steps of the send-all and
// read-back runs, which look them up by the request without its leading "R". A prefix or item name
// changed here therefore alters both how replies are routed and what those runs display.
std::span<const ReplyRoute> replyRoutes() {
    return kRoutes;
}

}  // namespace xrv
