#pragma once

#include <array>
#include <string_view>

#include "shell/shell_edition.h"

namespace xrv::xrvset {

using shell::Command;

inline constexpr const char* kInstanceName = "XRVSET_Instance";
inline constexpr std::string_view kReadyText = QT_TRANSLATE_NOOP("XRVSET", "ﾚﾃﾞｨ");

inline constexpr std::array<shell::CommandText, 30> kCommandTexts{{
    {Command::New, QT_TRANSLATE_NOOP("XRVSET", "新規作成"), QT_TRANSLATE_NOOP("XRVSET", "新規にファイルを作成"), QT_TRANSLATE_NOOP("XRVSET", "新規ファイル")},
    {Command::Open, QT_TRANSLATE_NOOP("XRVSET", "開く"), QT_TRANSLATE_NOOP("XRVSET", "既存のファイルを開く"), QT_TRANSLATE_NOOP("XRVSET", "開く")},
    {Command::Save, QT_TRANSLATE_NOOP("XRVSET", "上書き保存"), QT_TRANSLATE_NOOP("XRVSET", "作業中のファイルを上書きして保存"), QT_TRANSLATE_NOOP("XRVSET", "保存")},
    {Command::SaveAs, QT_TRANSLATE_NOOP("XRVSET", "名前を付けて保存..."), QT_TRANSLATE_NOOP("XRVSET", "作業中のファイルを新しい名前で保存"),
     QT_TRANSLATE_NOOP("XRVSET", "名前をつけて保存")},
    {Command::Exit, QT_TRANSLATE_NOOP("XRVSET", "アプリケーションの終了"), QT_TRANSLATE_NOOP("XRVSET", "アプリケーションを終了"), QT_TRANSLATE_NOOP("XRVSET", "終了")},
    {Command::OutputPattern, QT_TRANSLATE_NOOP("XRVSET", "アウトプット・パターン"), QT_TRANSLATE_NOOP("XRVSET", "アウトプット・パターンの設定"),
     QT_TRANSLATE_NOOP("XRVSET", "アウトプット・パターン")},
    {Command::SequencePattern, QT_TRANSLATE_NOOP("XRVSET", "シーケンス・パターン"), QT_TRANSLATE_NOOP("XRVSET", "シーケンス・パターンの設定"),
     QT_TRANSLATE_NOOP("XRVSET", "シーケンス・パターン")},
    {Command::SlaveAddress, QT_TRANSLATE_NOOP("XRVSET", "スレーブ・アドレス"), QT_TRANSLATE_NOOP("XRVSET", "スレーブ・アドレスの設定"), QT_TRANSLATE_NOOP("XRVSET", "スレーブ・アドレス")},
    {Command::Title, QT_TRANSLATE_NOOP("XRVSET", "タイトル"), QT_TRANSLATE_NOOP("XRVSET", "タイトルの設定"), QT_TRANSLATE_NOOP("XRVSET", "タイトル")},
    {Command::InputTitleDisplay, QT_TRANSLATE_NOOP("XRVSET", "入力タイトル表示"), QT_TRANSLATE_NOOP("XRVSET", "入力タイトル表示の設定"), QT_TRANSLATE_NOOP("XRVSET", "入力タイトル表示")},
    {Command::OutputTitleDisplay, QT_TRANSLATE_NOOP("XRVSET", "出力タイトル表示"), QT_TRANSLATE_NOOP("XRVSET", "出力タイトル表示の設定"), QT_TRANSLATE_NOOP("XRVSET", "出力タイトル表示")},
    {Command::TitlePosition, QT_TRANSLATE_NOOP("XRVSET", "タイトル表示位置"), QT_TRANSLATE_NOOP("XRVSET", "タイトル表示位置の設定"), QT_TRANSLATE_NOOP("XRVSET", "タイトル表示位置")},
    {Command::InputCalendarDisplay, QT_TRANSLATE_NOOP("XRVSET", "入力カレンダ表示"), QT_TRANSLATE_NOOP("XRVSET", "入力カレンダ表示の設定"),
     QT_TRANSLATE_NOOP("XRVSET", "入力カレンダ表示")},
    {Command::OutputCalendarDisplay, QT_TRANSLATE_NOOP("XRVSET", "出力カレンダ表示"), QT_TRANSLATE_NOOP("XRVSET", "出力カレンダ表示の設定"),
     QT_TRANSLATE_NOOP("XRVSET", "出力カレンダ表示")},
    {Command::Calendar, QT_TRANSLATE_NOOP("XRVSET", "カレンダ"), QT_TRANSLATE_NOOP("XRVSET", "カレンダの設定"), QT_TRANSLATE_NOOP("XRVSET", "カレンダ")},
    {Command::TitleFinePosition, QT_TRANSLATE_NOOP("XRVSET", "タイトル表示位置微調整"), QT_TRANSLATE_NOOP("XRVSET", "タイトル表示位置の微調整"),
     QT_TRANSLATE_NOOP("XRVSET", "タイトル表示位置")},
    {Command::AlarmSettings, QT_TRANSLATE_NOOP("XRVSET", "アラーム設定"), QT_TRANSLATE_NOOP("XRVSET", "アラームの設定"), QT_TRANSLATE_NOOP("XRVSET", "アラーム設定")},
    {Command::AlarmInput, QT_TRANSLATE_NOOP("XRVSET", "アラーム入力の設定"), QT_TRANSLATE_NOOP("XRVSET", "アラーム入力の設定"), QT_TRANSLATE_NOOP("XRVSET", "アラーム入力")},
    {Command::AlarmOutput, QT_TRANSLATE_NOOP("XRVSET", "アラーム出力の設定"), QT_TRANSLATE_NOOP("XRVSET", "アラーム出力の設定"), QT_TRANSLATE_NOOP("XRVSET", "アラーム出力")},
    {Command::AlarmTerminal, QT_TRANSLATE_NOOP("XRVSET", "アラーム端子の設定"), QT_TRANSLATE_NOOP("XRVSET", "アラーム端子の設定"), QT_TRANSLATE_NOOP("XRVSET", "アラーム端子")},
    {Command::Password, QT_TRANSLATE_NOOP("XRVSET", "パスワードの設定"), QT_TRANSLATE_NOOP("XRVSET", "パスワードの設定"), QT_TRANSLATE_NOOP("XRVSET", "パスワード")},
    {Command::AllItems, QT_TRANSLATE_NOOP("XRVSET", "全項目の設定"), QT_TRANSLATE_NOOP("XRVSET", "全項目の設定"), QT_TRANSLATE_NOOP("XRVSET", "全設定")},
    {Command::ReadBack, QT_TRANSLATE_NOOP("XRVSET", "設定項目の読み込み")},
    {Command::Interface, QT_TRANSLATE_NOOP("XRVSET", "インターフェイスの設定"), QT_TRANSLATE_NOOP("XRVSET", "インターフェースの設定"), QT_TRANSLATE_NOOP("XRVSET", "インターフェース")},
    {Command::Serial, QT_TRANSLATE_NOOP("XRVSET", "シリアル通信の設定"), QT_TRANSLATE_NOOP("XRVSET", "シリアル通信の設定"), QT_TRANSLATE_NOOP("XRVSET", "シリアル通信")},
    {Command::TcpIp, QT_TRANSLATE_NOOP("XRVSET", "TCP/IPの設定"), QT_TRANSLATE_NOOP("XRVSET", "TCP/IPの設定"), "TCP/IP"},
    {Command::Model, QT_TRANSLATE_NOOP("XRVSET", "モデルの選択"), QT_TRANSLATE_NOOP("XRVSET", "モデルの選択"), QT_TRANSLATE_NOOP("XRVSET", "モデル")},
    {Command::Status, QT_TRANSLATE_NOOP("XRVSET", "状態"), QT_TRANSLATE_NOOP("XRVSET", "入出力の状態"), QT_TRANSLATE_NOOP("XRVSET", "状態")},
    {Command::TrafficLog, QT_TRANSLATE_NOOP("XRVSET", "通信ログ"), QT_TRANSLATE_NOOP("XRVSET", "送受信した行の一覧を表示")},
    {Command::About, QT_TRANSLATE_NOOP("XRVSET", "XRVSET のﾊﾞｰｼﾞｮﾝ情報"), QT_TRANSLATE_NOOP("XRVSET", "プログラムのバージョン情報を表示"), QT_TRANSLATE_NOOP("XRVSET", "バージョン情報")},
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
