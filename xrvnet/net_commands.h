/*
 * Defines the window's commands and the tables that give them menu texts, toolbar places and
 * captions. The enum's values double as array indexes, so the enum and the text table must keep
 * the same order. The toolbar table has an order of its own: a button's place in it selects its
 * image, its column under the pointer and its row in the settings submenu.
 */
#pragma once

#include <array>
#include <string_view>

namespace xrv::xrvnet {

// The values run from 0 without gaps and index the window's arrays of actions and hooks. A new
// command goes before About, with its text row at the same place.
enum class NetCommand {
    New,
    Open,
    Save,
    SaveAs,
    Exit,
    OutputPattern,
    SequencePattern,
    Title,
    InputTitleDisplay,
    OutputTitleDisplay,
    TitlePosition,
    InputCalendarDisplay,
    OutputCalendarDisplay,
    Calendar,
    TitleFinePosition,
    AlarmSettings,
    AlarmInput,
    AlarmOutput,
    AlarmTerminal,
    Password,
    AllItems,
    ReadBack,
    Interface,
    Serial,
    ClientServer,
    TcpIp,
    Model,
    Status,
    About,
};

// About must stay last for this to hold: its value is 28, so the count is 29.
inline constexpr int kNetCommandCount = static_cast<int>(NetCommand::About) + 1;

struct NetCommandText {
    NetCommand command;
    std::string_view menuText;
};

// Row n holds the command with value n. One row too many fails to compile, but one too few does
// not: the last element would be zero-filled, which reads as New with an empty text.
inline constexpr std::array<NetCommandText, kNetCommandCount> kNetCommandTexts{{
    {NetCommand::New, "新規作成"},
    {NetCommand::Open, "開く"},
    {NetCommand::Save, "上書き保存"},
    {NetCommand::SaveAs, "名前を付けて保存"},
    {NetCommand::Exit, "ｱﾌﾟﾘｹｰｼｮﾝの終了"},
    {NetCommand::OutputPattern, "アウトプット・パターン"},
    {NetCommand::SequencePattern, "シーケンス・パターン"},
    {NetCommand::Title, "タイトル"},
    {NetCommand::InputTitleDisplay, "入力タイトル表示"},
    {NetCommand::OutputTitleDisplay, "出力タイトル表示"},
    {NetCommand::TitlePosition, "タイトル表示位置"},
    {NetCommand::InputCalendarDisplay, "入力カレンダ表示"},
    {NetCommand::OutputCalendarDisplay, "出力カレンダ表示"},
    {NetCommand::Calendar, "カレンダ"},
    {NetCommand::TitleFinePosition, "タイトル表示位置微調整"},
    {NetCommand::AlarmSettings, "アラーム"},
    {NetCommand::AlarmInput, "アラーム入力"},
    {NetCommand::AlarmOutput, "アラーム出力"},
    {NetCommand::AlarmTerminal, "アラーム端子"},
    {NetCommand::Password, "パスワード"},
    {NetCommand::AllItems, "全項目の設定"},
    {NetCommand::ReadBack, "設定項目の読み込み"},
    {NetCommand::Interface, "インターフェースの設定"},
    {NetCommand::Serial, "シリアル通信の設定"},
    {NetCommand::ClientServer, "クライアント/サーバー"},
    {NetCommand::TcpIp, "TCP/IPの設定"},
    {NetCommand::Model, "モデルの選択"},
    {NetCommand::Status, "状態"},
    {NetCommand::About, "XRVNETのﾊﾞｰｼﾞｮﾝ情報"},
}};

// The toolbar's buttons in order (the items of the "XRVの設定" submenu), and the caption drawn
// under the toolbar while the pointer is over each.
struct NetToolbarButton {
    NetCommand command;
    std::string_view caption;
};

// A button's x position is its index here times the button width. A sixteenth button would need 16
// x 31 = 496 pixels, more than the window's 470.
inline constexpr std::array<NetToolbarButton, 15> kNetToolbarButtons{{
    {NetCommand::OutputPattern, "アウトプット・パターンの設定"},
    {NetCommand::SequencePattern, "シーケンス・パターンの設定"},
    {NetCommand::Title, "タイトルの設定"},
    {NetCommand::InputTitleDisplay, "入力チャンネルのタイトル表示の設定"},
    {NetCommand::OutputTitleDisplay, "出力チャンネルのタイトル表示の設定"},
    {NetCommand::TitlePosition, "タイトル表示位置の設定"},
    {NetCommand::InputCalendarDisplay, "入力チャンネルの日時表示の設定"},
    {NetCommand::OutputCalendarDisplay, "出力チャンネルの日時表示の設定"},
    {NetCommand::Calendar, "日時表示の設定"},
    {NetCommand::TitleFinePosition, "タイトル表示位置の微調整"},
    {NetCommand::AlarmSettings, "アラームの設定"},
    {NetCommand::AlarmInput, "アラーム入力の設定"},
    {NetCommand::AlarmOutput, "アラーム・モニタ出力の設定"},
    {NetCommand::AlarmTerminal, "アラーム出力端子の設定"},
    {NetCommand::Password, "パスワードの設定"},
}};

// Shown where the pointer names no button: 17 full-width spaces.
inline constexpr std::string_view kBlankCaption =
    "　　　　　　　　　　　　　　　　　";

}  // namespace xrv::xrvnet
