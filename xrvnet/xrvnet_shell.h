/*
 * Holds the texts and sizes that make up XRVNET's side of the shared shell, and declares the
 * kXrvnetShell object that hands them over. Commands are the link between the tables: a menu or
 * toolbar entry names a Command, and kNetCommandTexts gives its wording. Toolbar buttons go by
 * position instead: with a width of 31, x = 70 gives 70 / 31 = 2, the Title button, while x = 465
 * gives 15, one past the last button. Their order also decides how toolbarImage colours them,
 * since it picks the colour from the index.
 */
#pragma once

#include <array>
#include <string_view>

#include "shell/shell_edition.h"

namespace xrv::xrvnet {

using shell::Command;
using shell::kClientMode;
using shell::kServerMode;

// An identifier, not a text to display, so unlike the wording below it is not marked for
// translation.
inline constexpr const char* kInstanceName = "TCP_X_Mutex";

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the Japanese literal in
// place, so the lookup has to happen at run time with the same "XRVNET" context. The literal is
// the lookup key: rewording one loses its existing translation. Keep the array size equal to the
// number of rows, because a larger size compiles and adds value-initialised entries at the end.
// The About text is repeated as aboutTitle in kXrvnetShell, so change both together.
inline constexpr std::array<shell::CommandText, 30> kNetCommandTexts{{
    {Command::New, QT_TRANSLATE_NOOP("XRVNET", "新規作成")},
    {Command::Open, QT_TRANSLATE_NOOP("XRVNET", "開く")},
    {Command::Save, QT_TRANSLATE_NOOP("XRVNET", "上書き保存")},
    {Command::SaveAs, QT_TRANSLATE_NOOP("XRVNET", "名前を付けて保存")},
    {Command::Exit, QT_TRANSLATE_NOOP("XRVNET", "ｱﾌﾟﾘｹｰｼｮﾝの終了")},
    {Command::OutputPattern, QT_TRANSLATE_NOOP("XRVNET", "アウトプット・パターン")},
    {Command::SequencePattern, QT_TRANSLATE_NOOP("XRVNET", "シーケンス・パターン")},
    {Command::Title, QT_TRANSLATE_NOOP("XRVNET", "タイトル")},
    {Command::InputTitleDisplay, QT_TRANSLATE_NOOP("XRVNET", "入力タイトル表示")},
    {Command::OutputTitleDisplay, QT_TRANSLATE_NOOP("XRVNET", "出力タイトル表示")},
    {Command::TitlePosition, QT_TRANSLATE_NOOP("XRVNET", "タイトル表示位置")},
    {Command::InputCalendarDisplay, QT_TRANSLATE_NOOP("XRVNET", "入力カレンダ表示")},
    {Command::OutputCalendarDisplay, QT_TRANSLATE_NOOP("XRVNET", "出力カレンダ表示")},
    {Command::Calendar, QT_TRANSLATE_NOOP("XRVNET", "カレンダ")},
    {Command::TitleFinePosition, QT_TRANSLATE_NOOP("XRVNET", "タイトル表示位置微調整")},
    {Command::AlarmSettings, QT_TRANSLATE_NOOP("XRVNET", "アラーム")},
    {Command::AlarmInput, QT_TRANSLATE_NOOP("XRVNET", "アラーム入力")},
    {Command::AlarmOutput, QT_TRANSLATE_NOOP("XRVNET", "アラーム出力")},
    {Command::AlarmTerminal, QT_TRANSLATE_NOOP("XRVNET", "アラーム端子")},
    {Command::Password, QT_TRANSLATE_NOOP("XRVNET", "パスワード")},
    {Command::AllItems, QT_TRANSLATE_NOOP("XRVNET", "全項目の設定")},
    {Command::ReadBack, QT_TRANSLATE_NOOP("XRVNET", "設定項目の読み込み")},
    {Command::Interface, QT_TRANSLATE_NOOP("XRVNET", "インターフェースの設定")},
    {Command::Serial, QT_TRANSLATE_NOOP("XRVNET", "シリアル通信の設定")},
    {Command::ClientServer, QT_TRANSLATE_NOOP("XRVNET", "クライアント/サーバー")},
    {Command::TcpIp, QT_TRANSLATE_NOOP("XRVNET", "TCP/IPの設定")},
    {Command::Model, QT_TRANSLATE_NOOP("XRVNET", "モデルの選択")},
    {Command::Status, QT_TRANSLATE_NOOP("XRVNET", "状態")},
    {Command::TrafficLog, QT_TRANSLATE_NOOP("XRVNET", "通信ログ")},
    {Command::About, QT_TRANSLATE_NOOP("XRVNET", "XRVNETのﾊﾞｰｼﾞｮﾝ情報")},
}};

// The toolbar's buttons in order (the items of the "XRVの設定" submenu), and the caption drawn
// under the toolbar while the pointer is over each.
inline constexpr std::array<shell::ToolbarButton, 15> kNetToolbarButtons{{
    {Command::OutputPattern, QT_TRANSLATE_NOOP("XRVNET", "アウトプット・パターンの設定")},
    {Command::SequencePattern, QT_TRANSLATE_NOOP("XRVNET", "シーケンス・パターンの設定")},
    {Command::Title, QT_TRANSLATE_NOOP("XRVNET", "タイトルの設定")},
    {Command::InputTitleDisplay, QT_TRANSLATE_NOOP("XRVNET", "入力チャンネルのタイトル表示の設定")},
    {Command::OutputTitleDisplay, QT_TRANSLATE_NOOP("XRVNET", "出力チャンネルのタイトル表示の設定")},
    {Command::TitlePosition, QT_TRANSLATE_NOOP("XRVNET", "タイトル表示位置の設定")},
    {Command::InputCalendarDisplay, QT_TRANSLATE_NOOP("XRVNET", "入力チャンネルの日時表示の設定")},
    {Command::OutputCalendarDisplay, QT_TRANSLATE_NOOP("XRVNET", "出力チャンネルの日時表示の設定")},
    {Command::Calendar, QT_TRANSLATE_NOOP("XRVNET", "日時表示の設定")},
    {Command::TitleFinePosition, QT_TRANSLATE_NOOP("XRVNET", "タイトル表示位置の微調整")},
    {Command::AlarmSettings, QT_TRANSLATE_NOOP("XRVNET", "アラームの設定")},
    {Command::AlarmInput, QT_TRANSLATE_NOOP("XRVNET", "アラーム入力の設定")},
    {Command::AlarmOutput, QT_TRANSLATE_NOOP("XRVNET", "アラーム・モニタ出力の設定")},
    {Command::AlarmTerminal, QT_TRANSLATE_NOOP("XRVNET", "アラーム出力端子の設定")},
    {Command::Password, QT_TRANSLATE_NOOP("XRVNET", "パスワードの設定")},
}};

// Shown where the pointer names no button: 17 full-width spaces.
inline constexpr std::string_view kBlankCaption =
    QT_TRANSLATE_NOOP("XRVNET", "　　　　　　　　　　　　　　　　　");

// A toolbar button's width: the caption under the pointer is the one of x / 31.
inline constexpr int kButtonWidth = 31;

// A const object at namespace scope is private to its source file by default; this extern gives it
// external linkage, so xrvnet_shell.cpp must keep including this header.
extern const shell::ShellEdition kXrvnetShell;

}  // namespace xrv::xrvnet
