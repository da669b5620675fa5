#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/message.h"
#include "core/settings_image.h"
#include "core/text_mark.h"

namespace xrv {

struct Edition;

// One value of the check table as the item's dialog shows it ("SKIP", "IN05", "ON", "ﾄｯﾌﾟ"). A
// title is handed over as its bytes, which the window turns into text, followed by `text`.
struct CheckValue {
    Message text;
    std::optional<SjisString> title;
};

// One place of one item whose value on the switcher differs from the file's.
struct CheckRow {
    Message item;   // "シーケンス・パターン05", "アラーム継続時間"
    Message place;  // "入力03", "出力16", "コネクタ04"; empty for an item of one value
    CheckValue file;
    CheckValue switcher;
};

// Every differing place of what a send-all sent and what the read-back after it brought, in
// the order of the run's steps, the places of one item together.
std::vector<CheckRow> checkRows(const SettingsImage& sent, const SettingsImage& read,
                                const Edition& edition);

// The table's columns.
inline constexpr const char* kCheckColumns[] = {
    XRV_TEXT("DifferenceDialog", "項目"), XRV_TEXT("DifferenceDialog", "位置"),
    XRV_TEXT("DifferenceDialog", "ファイル"), XRV_TEXT("DifferenceDialog", "スイッチャー")};

}  // namespace xrv
