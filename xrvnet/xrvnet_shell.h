#pragma once

#include <array>
#include <string_view>

#include "shell/shell_edition.h"

namespace xrv::xrvnet {

using shell::Command;
using shell::kClientMode;
using shell::kServerMode;

inline constexpr const char* kInstanceName = "TCP_X_Mutex";

inline constexpr std::array<shell::CommandText, 30> kNetCommandTexts{{
    {Command::New, "新規作成"},
    {Command::Open, "開く"},
    {Command::Save, "上書き保存"},
    {Command::SaveAs, "名前を付けて保存"},
    {Command::Exit, "ｱﾌﾟﾘｹｰｼｮﾝの終了"},
    {Command::OutputPattern, "アウトプット・パターン"},
    {Command::SequencePattern, "シーケンス・パターン"},
    {Command::Title, "タイトル"},
    {Command::InputTitleDisplay, "入力タイトル表示"},
    {Command::OutputTitleDisplay, "出力タイトル表示"},
    {Command::TitlePosition, "タイトル表示位置"},
    {Command::InputCalendarDisplay, "入力カレンダ表示"},
    {Command::OutputCalendarDisplay, "出力カレンダ表示"},
    {Command::Calendar, "カレンダ"},
    {Command::TitleFinePosition, "タイトル表示位置微調整"},
    {Command::AlarmSettings, "アラーム"},
    {Command::AlarmInput, "アラーム入力"},
    {Command::AlarmOutput, "アラーム出力"},
    {Command::AlarmTerminal, "アラーム端子"},
    {Command::Password, "パスワード"},
    {Command::AllItems, "全項目の設定"},
    {Command::ReadBack, "設定項目の読み込み"},
    {Command::Interface, "インターフェースの設定"},
    {Command::Serial, "シリアル通信の設定"},
    {Command::ClientServer, "クライアント/サーバー"},
    {Command::TcpIp, "TCP/IPの設定"},
    {Command::Model, "モデルの選択"},
    {Command::Status, "状態"},
    {Command::TrafficLog, "通信ログ"},
    {Command::About, "XRVNETのﾊﾞｰｼﾞｮﾝ情報"},
}};

// The toolbar's buttons in order (the items of the "XRVの設定" submenu), and the caption drawn
// under the toolbar while the pointer is over each.
inline constexpr std::array<shell::ToolbarButton, 15> kNetToolbarButtons{{
    {Command::OutputPattern, "アウトプット・パターンの設定"},
    {Command::SequencePattern, "シーケンス・パターンの設定"},
    {Command::Title, "タイトルの設定"},
    {Command::InputTitleDisplay, "入力チャンネルのタイトル表示の設定"},
    {Command::OutputTitleDisplay, "出力チャンネルのタイトル表示の設定"},
    {Command::TitlePosition, "タイトル表示位置の設定"},
    {Command::InputCalendarDisplay, "入力チャンネルの日時表示の設定"},
    {Command::OutputCalendarDisplay, "出力チャンネルの日時表示の設定"},
    {Command::Calendar, "日時表示の設定"},
    {Command::TitleFinePosition, "タイトル表示位置の微調整"},
    {Command::AlarmSettings, "アラームの設定"},
    {Command::AlarmInput, "アラーム入力の設定"},
    {Command::AlarmOutput, "アラーム・モニタ出力の設定"},
    {Command::AlarmTerminal, "アラーム出力端子の設定"},
    {Command::Password, "パスワードの設定"},
}};

// Shown where the pointer names no button: 17 full-width spaces.
inline constexpr std::string_view kBlankCaption =
    "　　　　　　　　　　　　　　　　　";

// A toolbar button's width: the caption under the pointer is the one of x / 31.
inline constexpr int kButtonWidth = 31;

extern const shell::ShellEdition kXrvnetShell;

}  // namespace xrv::xrvnet
