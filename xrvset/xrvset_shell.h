/*
 * Supplies the fixed texts and command tables for one edition of the shell, and declares the
 * edition object itself. Both tables are keyed by shell::Command: one gives a command its Japanese
 * wording, the other puts a subset of the same commands on the toolbar with short captions.
 * Everything but the edition object is a compile-time constant, so including this header from
 * several sources still yields one shared copy of each.
 */
#pragma once

#include <array>
#include <string_view>

#include "shell/shell_edition.h"

namespace xrv::xrvset {

using shell::Command;

inline constexpr const char* kInstanceName = "XRVSET_Instance";
// Half-width katakana. The view's size() counts bytes, not characters: in UTF-8 these 4 characters
// take 12 bytes.
inline constexpr std::string_view kReadyText = "ﾚﾃﾞｨ";

// The size is written by hand, so change it with the rows: a 31st row would not compile, while a
// missing one would silently leave a default-initialised entry at the end. Rows may stop early, as
// ReadBack does after one string and TrafficLog after two; the strings left out keep their
// defaults.
inline constexpr std::array<shell::CommandText, 30> kCommandTexts{{
    {Command::New, "新規作成", "新規にファイルを作成", "新規ファイル"},
    {Command::Open, "開く", "既存のファイルを開く", "開く"},
    {Command::Save, "上書き保存", "作業中のファイルを上書きして保存", "保存"},
    {Command::SaveAs, "名前を付けて保存...", "作業中のファイルを新しい名前で保存",
     "名前をつけて保存"},
    {Command::Exit, "アプリケーションの終了", "アプリケーションを終了", "終了"},
    {Command::OutputPattern, "アウトプット・パターン", "アウトプット・パターンの設定",
     "アウトプット・パターン"},
    {Command::SequencePattern, "シーケンス・パターン", "シーケンス・パターンの設定",
     "シーケンス・パターン"},
    {Command::SlaveAddress, "スレーブ・アドレス", "スレーブ・アドレスの設定", "スレーブ・アドレス"},
    {Command::Title, "タイトル", "タイトルの設定", "タイトル"},
    {Command::InputTitleDisplay, "入力タイトル表示", "入力タイトル表示の設定", "入力タイトル表示"},
    {Command::OutputTitleDisplay, "出力タイトル表示", "出力タイトル表示の設定", "出力タイトル表示"},
    {Command::TitlePosition, "タイトル表示位置", "タイトル表示位置の設定", "タイトル表示位置"},
    {Command::InputCalendarDisplay, "入力カレンダ表示", "入力カレンダ表示の設定",
     "入力カレンダ表示"},
    {Command::OutputCalendarDisplay, "出力カレンダ表示", "出力カレンダ表示の設定",
     "出力カレンダ表示"},
    {Command::Calendar, "カレンダ", "カレンダの設定", "カレンダ"},
    {Command::TitleFinePosition, "タイトル表示位置微調整", "タイトル表示位置の微調整",
     "タイトル表示位置"},
    {Command::AlarmSettings, "アラーム設定", "アラームの設定", "アラーム設定"},
    {Command::AlarmInput, "アラーム入力の設定", "アラーム入力の設定", "アラーム入力"},
    {Command::AlarmOutput, "アラーム出力の設定", "アラーム出力の設定", "アラーム出力"},
    {Command::AlarmTerminal, "アラーム端子の設定", "アラーム端子の設定", "アラーム端子"},
    {Command::Password, "パスワードの設定", "パスワードの設定", "パスワード"},
    {Command::AllItems, "全項目の設定", "全項目の設定", "全設定"},
    {Command::ReadBack, "設定項目の読み込み"},
    {Command::Interface, "インターフェイスの設定", "インターフェースの設定", "インターフェース"},
    {Command::Serial, "シリアル通信の設定", "シリアル通信の設定", "シリアル通信"},
    {Command::TcpIp, "TCP/IPの設定", "TCP/IPの設定", "TCP/IP"},
    {Command::Model, "モデルの選択", "モデルの選択", "モデル"},
    {Command::Status, "状態", "入出力の状態", "状態"},
    {Command::TrafficLog, "通信ログ", "送受信した行の一覧を表示"},
    {Command::About, "XRVSET のﾊﾞｰｼﾞｮﾝ情報", "プログラムのバージョン情報を表示", "バージョン情報"},
}};

// The toolbar, in order: caption under the image and the command it runs.
inline constexpr std::array<shell::ToolbarButton, 16> kToolbarButtons{{
    {Command::OutputPattern, "O.P"},
    {Command::SequencePattern, "S.P"},
    {Command::SlaveAddress, "S.A"},
    {Command::Title, "T.S"},
    {Command::InputTitleDisplay, "I.T"},
    {Command::OutputTitleDisplay, "O.T"},
    {Command::TitlePosition, "T.P"},
    {Command::InputCalendarDisplay, "I.C"},
    {Command::OutputCalendarDisplay, "O.C"},
    {Command::Calendar, "C.S"},
    {Command::TitleFinePosition, "D.O"},
    {Command::AlarmSettings, "A.S"},
    {Command::AlarmInput, "A.I"},
    {Command::AlarmOutput, "A.O"},
    {Command::AlarmTerminal, "A.T"},
    {Command::Password, "P.S"},
}};

// A namespace-scope const has internal linkage by default, so extern is what lets every includer
// refer to the same object, defined in a single source file.
extern const shell::ShellEdition kXrvsetShell;

}  // namespace xrv::xrvset
