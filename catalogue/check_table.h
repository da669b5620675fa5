#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/settings_image.h"

namespace xrv {

struct Edition;

// One value of the check table as the item's dialog shows it ("SKIP", "IN05", "ON"). A title
// is handed over as its bytes, which the window turns into text, followed by `text`.
struct CheckValue {
    std::string text;
    std::optional<SjisString> title;
    bool operator==(const CheckValue&) const = default;
};

// One place of one item whose value on the switcher differs from the file's.
struct CheckRow {
    std::string item;   // "シーケンス・パターン05", "アラーム継続時間"
    std::string place;  // "入力03", "出力16", "コネクタ04"; empty for an item of one value
    CheckValue file;
    CheckValue switcher;
    bool operator==(const CheckRow&) const = default;
};

// Every differing place of what a send-all sent and what the read-back after it brought, in
// the order of the run's steps, the places of one item together.
std::vector<CheckRow> checkRows(const SettingsImage& sent, const SettingsImage& read,
                                const Edition& edition);

// The table's columns.
inline constexpr const char* kCheckColumns[] = {"項目", "位置", "ファイル", "スイッチャー"};

}  // namespace xrv
