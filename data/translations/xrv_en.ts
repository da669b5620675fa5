<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>DifferenceDialog</name>
    <message>
        <source>確認結果の保存</source>
        <translation>Save check result</translation>
    </message>
    <message>
        <source>/確認結果.csv</source>
        <translation>/check-result.csv</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>保存...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>送信後の確認</source>
        <translation>Check after sending</translation>
    </message>
    <message>
        <source>%1 箇所</source>
        <translation>%1 places</translation>
    </message>
    <message>
        <source>スイッチャーの設定はファイルと同じです。</source>
        <translation>The switcher&apos;s settings are the same as the file.</translation>
    </message>
    <message>
        <source>%1 項目の %2 箇所がファイルと違います。</source>
        <translation>%2 places in %1 items differ from the file.</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。
</source>
        <translation>Cannot write the file.
</translation>
    </message>
    <message>
        <source>入力%1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>出力%1</source>
        <translation>Output %1</translation>
    </message>
    <message>
        <source>コネクタ%1</source>
        <translation>Connector %1</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>＊＊＊＊＊＊</source>
        <translation>******</translation>
    </message>
    <message>
        <source>（違います）</source>
        <translation>(differs)</translation>
    </message>
    <message>
        <source>（未送信）</source>
        <translation>(not sent)</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>スイッチャー</source>
        <translation>Switcher</translation>
    </message>
</context>
<context>
    <name>FinePositionDialog</name>
    <message>
        <source>ﾄｯﾌﾟ</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>ﾎﾞﾄﾑ</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
</context>
<context>
    <name>ItemDialog</name>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>全設定</source>
        <translation>Set all</translation>
    </message>
</context>
<context>
    <name>Items</name>
    <message>
        <source>%1%2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 チャンネル%2 番号</source>
        <translation>%1, channel %2, number</translation>
    </message>
    <message>
        <source>アラーム入力極性</source>
        <translation>Alarm input polarity</translation>
    </message>
    <message>
        <source>アラーム継続時間</source>
        <translation>Alarm duration</translation>
    </message>
    <message>
        <source>アラーム表示</source>
        <translation>Alarm display</translation>
    </message>
    <message>
        <source>アラーム・ブザー出力</source>
        <translation>Alarm buzzer output</translation>
    </message>
    <message>
        <source>アラーム復帰</source>
        <translation>Alarm reset</translation>
    </message>
    <message>
        <source>アラーム入力コネクタ%1のチャンネル</source>
        <translation>Channel of alarm input connector %1</translation>
    </message>
    <message>
        <source>アラーム出力</source>
        <translation>Alarm outputs</translation>
    </message>
    <message>
        <source>アラーム端子</source>
        <translation>Alarm terminals</translation>
    </message>
    <message>
        <source>カレンダの年</source>
        <translation>Calendar year</translation>
    </message>
    <message>
        <source>カレンダの月</source>
        <translation>Calendar month</translation>
    </message>
    <message>
        <source>カレンダの日</source>
        <translation>Calendar day</translation>
    </message>
    <message>
        <source>カレンダの時</source>
        <translation>Calendar hour</translation>
    </message>
    <message>
        <source>カレンダの分</source>
        <translation>Calendar minute</translation>
    </message>
    <message>
        <source>カレンダの秒</source>
        <translation>Calendar second</translation>
    </message>
    <message>
        <source>カレンダ表示範囲</source>
        <translation>Calendar display range</translation>
    </message>
    <message>
        <source>カレンダ表示サイズ</source>
        <translation>Calendar display size</translation>
    </message>
    <message>
        <source>入力カレンダ表示 入力</source>
        <translation>Input calendar display, input</translation>
    </message>
    <message>
        <source>出力カレンダ表示 出力</source>
        <translation>Output calendar display, output</translation>
    </message>
    <message>
        <source>操作ロック</source>
        <translation>Operation lock</translation>
    </message>
    <message>
        <source>メニュー・ロック</source>
        <translation>Menu lock</translation>
    </message>
    <message>
        <source>メモリ・パターン</source>
        <translation>Memory pattern</translation>
    </message>
    <message>
        <source>シーケンス・パターン</source>
        <translation>Sequence pattern</translation>
    </message>
    <message>
        <source>%1 出力%2</source>
        <translation>%1, output %2</translation>
    </message>
    <message>
        <source>出力切換え</source>
        <translation>Output switching</translation>
    </message>
    <message>
        <source>メモリ・パターン番号</source>
        <translation>Memory pattern number</translation>
    </message>
    <message>
        <source>シーケンス・パターン番号</source>
        <translation>Sequence pattern number</translation>
    </message>
    <message>
        <source>シーケンス・パターン%1 チャンネル%2の時間</source>
        <translation>Sequence pattern %1, time of channel %2</translation>
    </message>
    <message>
        <source>入力タイトル表示</source>
        <translation>Input title display</translation>
    </message>
    <message>
        <source>出力タイトル表示</source>
        <translation>Output title display</translation>
    </message>
    <message>
        <source>タイトル表示位置</source>
        <translation>Title position</translation>
    </message>
    <message>
        <source>入力カレンダ表示</source>
        <translation>Input calendar display</translation>
    </message>
    <message>
        <source>出力カレンダ表示</source>
        <translation>Output calendar display</translation>
    </message>
    <message>
        <source>アラーム入力</source>
        <translation>Alarm inputs</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>下段タイトルの表示位置微調整</source>
        <translation>Bottom title fine position</translation>
    </message>
    <message>
        <source>上段タイトルの表示位置微調整</source>
        <translation>Top title fine position</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>入出力の状態</source>
        <translation>Input and output status</translation>
    </message>
    <message>
        <source>タイトルの入力番号</source>
        <translation>Input number of the title</translation>
    </message>
    <message>
        <source>入力タイトル表示 入力</source>
        <translation>Input title display, input</translation>
    </message>
    <message>
        <source>出力タイトル表示 出力</source>
        <translation>Output title display, output</translation>
    </message>
    <message>
        <source>タイトル表示位置 入力%1</source>
        <translation>Title position, input %1</translation>
    </message>
</context>
<context>
    <name>LinkDialog</name>
    <message>
        <source>選択</source>
        <translation>Choice</translation>
    </message>
    <message>
        <source>クライアント/サーバー</source>
        <translation>Client/server</translation>
    </message>
    <message>
        <source>%1（あり）</source>
        <translation>%1 (present)</translation>
    </message>
    <message>
        <source>%1（なし）</source>
        <translation>%1 (missing)</translation>
    </message>
</context>
<context>
    <name>LinkStatus</name>
    <message>
        <source>接続中 </source>
        <translation>Connected </translation>
    </message>
    <message>
        <source>未接続 </source>
        <translation>Not connected </translation>
    </message>
    <message>
        <source> RS-485 アドレス %1</source>
        <translation> RS-485 address %1</translation>
    </message>
    <message>
        <source>接続中</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>接続しています</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>未接続</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>待ち受け中 サーバー </source>
        <translation>Listening, server </translation>
    </message>
    <message>
        <source>停止中 サーバー</source>
        <translation>Stopped, server</translation>
    </message>
    <message>
        <source> 切断</source>
        <translation> disconnected</translation>
    </message>
    <message>
        <source>%1&#x3000;%2&#x3000;送信先 %3</source>
        <translation>%1  %2  Destination %3</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>データを保存せずに終了しますか？</source>
        <translation>Exit without saving the data?</translation>
    </message>
    <message>
        <source>TCP/IPを切断してください。</source>
        <translation>Disconnect TCP/IP first.</translation>
    </message>
    <message>
        <source>設定完了</source>
        <translation>Settings sent</translation>
    </message>
    <message>
        <source>Socket ＯＫ</source>
        <translation>Socket OK</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>受信したデータが不完全か壊れているため、読み込みませんでした。</source>
        <translation>The data received is incomplete or damaged; nothing was read.</translation>
    </message>
    <message>
        <source>Socket が接続されていません</source>
        <translation>Socket not connected</translation>
    </message>
    <message>
        <source>Socket 送信</source>
        <translation>Socket send failed</translation>
    </message>
    <message>
        <source>コマンドが長すぎるため、送信しませんでした。</source>
        <translation>The command is too long; not sent.</translation>
    </message>
    <message>
        <source>Answer が､きません</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Socket 切断</source>
        <translation>Socket closed by an error</translation>
    </message>
    <message>
        <source>ファイルが不完全か壊れています。読み込めた値だけを取り込みました。</source>
        <translation>The file is incomplete or damaged. Only the values that could be read were taken.</translation>
    </message>
    <message>
        <source>ＪＩＳ第１水準,第２水準以外の字が選択されてます</source>
        <translation>A character outside JIS levels 1 and 2 was chosen</translation>
    </message>
    <message>
        <source>ホストは256件までしか登録できません。</source>
        <translation>The host list holds at most 256 hosts.</translation>
    </message>
    <message>
        <source>IPアドレスを入力してください。</source>
        <translation>Enter the IP address.</translation>
    </message>
    <message>
        <source>受信した応答が送信したコマンドと合いません。</source>
        <translation>The reply received does not match the command sent.</translation>
    </message>
    <message>
        <source>パスワード番号は６桁の数字で入力してください。送信しませんでした。</source>
        <translation>Enter the password number as six digits. Not sent.</translation>
    </message>
    <message>
        <source>全部をスキップに設定することは､できません！</source>
        <translation>Not every step can be Skip!</translation>
    </message>
    <message>
        <source>読み込みは途中で止まりました。読み込む前の設定に戻しますか？</source>
        <translation>The read-back stopped part way. Return to the settings before it?</translation>
    </message>
    <message>
        <source>全項目を送信しましたが、送信後の確認は途中で止まりました。</source>
        <translation>Every item was sent, but the check after sending stopped part way.</translation>
    </message>
    <message>
        <source>次の項目も同じ理由で送信しませんでした。</source>
        <translation>These items were not sent either, for the same reason.</translation>
    </message>
    <message>
        <source>次のステップは実行されませんでした。</source>
        <translation>These steps were not carried out.</translation>
    </message>
    <message>
        <source>範囲外の値があります。</source>
        <translation>A value is out of range.</translation>
    </message>
    <message>
        <source>Socket 接続</source>
        <translation>Socket connect failed</translation>
    </message>
    <message>
        <source>Socket 接続 OK</source>
        <translation>Socket connected</translation>
    </message>
    <message>
        <source>Socket 切断 OK</source>
        <translation>Socket closed</translation>
    </message>
    <message>
        <source>Socket 受信</source>
        <translation>Socket receive failed</translation>
    </message>
    <message>
        <source>接続できません</source>
        <translation>Cannot connect</translation>
    </message>
    <message>
        <source>WINSOCK.DLLが動作していません。[%1]</source>
        <translation>The network is not working. [%1]</translation>
    </message>
    <message>
        <source>Bindできません</source>
        <translation>Cannot bind</translation>
    </message>
    <message>
        <source>WINSOCK.DLLの listen() からのエラー。[%1]</source>
        <translation>Error from listen(). [%1]</translation>
    </message>
    <message>
        <source>WINSOCK.DLLの accept() からのエラー。[%1]</source>
        <translation>Error from accept(). [%1]</translation>
    </message>
    <message>
        <source>Socket コマンド</source>
        <translation>Socket command</translation>
    </message>
    <message>
        <source>データを保存せずに読み込みますか？</source>
        <translation>Read back without saving the data?</translation>
    </message>
    <message>
        <source>応答がありません</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>アドレスのない応答が届きました（スイッチャーが RS-232C のままではありませんか）</source>
        <translation>a reply without an address came (is the switcher still set to RS-232C?)</translation>
    </message>
    <message>
        <source>%1 からの応答が届きました</source>
        <translation>a reply from %1 came</translation>
    </message>
    <message>
        <source>%1 行目が数値ではありません。</source>
        <translation>Line %1 is not a number.</translation>
    </message>
    <message>
        <source>%1 行目の値が範囲外です。</source>
        <translation>The value on line %1 is out of range.</translation>
    </message>
    <message>
        <source>%1 行目のタイトルが28バイトを超えています。</source>
        <translation>The title on line %1 is longer than 28 bytes.</translation>
    </message>
    <message>
        <source>%1 行目のパスワード番号が６文字を超えています。</source>
        <translation>The password number on line %1 is longer than 6 characters.</translation>
    </message>
    <message>
        <source>%1 行目以降に余分なデータがあります。</source>
        <translation>There is extra data from line %1 on.</translation>
    </message>
    <message>
        <source>ファイルが%1 行目の前で終わっています。</source>
        <translation>The file ends before line %1.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎるため、先頭だけを読み込みました。</source>
        <translation>The file is too large; only its beginning was read.</translation>
    </message>
    <message>
        <source>全項目の設定に手順 %1 はありません。</source>
        <translation>Send all has no step %1.</translation>
    </message>
    <message>
        <source>応答のないコマンドがありました（%1件）。</source>
        <translation>Commands left without a reply: %1.</translation>
    </message>
    <message>
        <source>ステップ %1: %2</source>
        <translation>Step %1: %2</translation>
    </message>
    <message>
        <source>ステップ %1（%2）: %3</source>
        <translation>Step %1 (%2): %3</translation>
    </message>
    <message>
        <source>ステップ %1 で中断しました。</source>
        <translation>Step %1: stopped here.</translation>
    </message>
    <message>
        <source>ステップ %1（%2）で中断しました。</source>
        <translation>Step %1 (%2): stopped here.</translation>
    </message>
    <message>
        <source>最初はステップ %1（%2）です。</source>
        <translation>The first is step %1 (%2).</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1の値 %2 は %3～%4 の範囲外です。送信しませんでした。</source>
        <translation>%1 holds %2, outside %3 to %4. Not sent.</translation>
    </message>
    <message>
        <source>ポート番号は 1 から 65535 までです</source>
        <translation>the port number is 1 to 65535</translation>
    </message>
    <message>
        <source>このコンピューターの IPv4 アドレスではありません</source>
        <translation>not an IPv4 address of this computer</translation>
    </message>
    <message>
        <source>スレーブ %1</source>
        <translation>Slave %1</translation>
    </message>
    <message>
        <source>設定ファイルに書き込めません。</source>
        <translation>Cannot write the settings file.</translation>
    </message>
</context>
<context>
    <name>OutputPatternDialog</name>
    <message>
        <source>切換え</source>
        <translation>Recall</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>番号を表示</source>
        <translation>Show number</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>使い方: %1 [--help | --version | --log ファイル | --lang en|ja] [設定ファイル]
%2 の設定プログラムです。設定はメニューとツールバーから開くダイアログで行います。
  --help            この説明を表示して終了します。
  --version         バージョンを表示して終了します。
  --log ファイル    送受信したすべての行を時刻付きでファイルに書き出します。
                    16 MiB に達するとファイル.1 に名前を変えて新しく書き始めます
                    （古いものは ファイル.4 まで残します）。
  --lang en|ja      画面の言語です（en 英語、ja 日本語）。省略すると設定ファイル
                    の language の値、それもなければ日本語です。
  設定ファイル      起動したときに開く設定ファイル（.dat）です。
</source>
        <translation>Usage: %1 [--help | --version | --log FILE | --lang en|ja] [SETTINGS-FILE]
The %2 settings program. Settings are made in the dialogs the menus and the toolbar open.
  --help            Show this help and exit.
  --version         Show the version and exit.
  --log FILE        Write every line sent and received, with its time, to FILE.
                    At 16 MiB FILE is renamed FILE.1 and a new one is begun
                    (older ones are kept up to FILE.4).
  --lang en|ja      The language of the windows (en English, ja Japanese). Without
                    it, the profile&apos;s language key; without that, Japanese.
  SETTINGS-FILE     A settings file (.dat) to open at start-up.
</translation>
    </message>
    <message>
        <source>%1: 使えない言語です: %2
--lang に使えるのは en と ja です。
</source>
        <translation>%1: no such language: %2
--lang takes en or ja.
</translation>
    </message>
    <message>
        <source>%1: 使えない引数です: %2
使えるのは --help、--version、--log ファイル、--lang en|ja と設定ファイル 1 つだけです。
</source>
        <translation>%1: not an argument it takes: %2
It takes only --help, --version, --log FILE, --lang en|ja and one settings file.
</translation>
    </message>
</context>
<context>
    <name>ReadBackTargetDialog</name>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>選択した装置から読み込み</source>
        <translation>Read back from selected units</translation>
    </message>
    <message>
        <source>保存先のフォルダ</source>
        <translation>Folder to save in</translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>装置ごとに「アドレス-番号.dat」を保存します。</source>
        <translation>Saves &quot;address-number.dat&quot; for each unit.</translation>
    </message>
</context>
<context>
    <name>RoomRunDialog</name>
    <message>
        <source>実行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>一部未送信</source>
        <translation>Partly sent</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>選択した装置へ送信</source>
        <translation>Send to selected units</translation>
    </message>
    <message>
        <source>選択した装置から読み込み</source>
        <translation>Read back from selected units</translation>
    </message>
    <message>
        <source>装置</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>ステップ</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>アラーム出力端子16</source>
        <translation>Alarm output terminal 16</translation>
    </message>
    <message>
        <source>ステップ 214（アラーム出力端子16）: 3秒以内に応答がありません</source>
        <translation>Step 214 (alarm output terminal 16): no reply within 3 s</translation>
    </message>
    <message>
        <source>%1台: </source>
        <translation>%1 units: </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>送信</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>（ステップ %1）</source>
        <translation> (step %1)</translation>
    </message>
    <message>
        <source>開始できませんでした</source>
        <translation>Could not start</translation>
    </message>
    <message>
        <source>送信できませんでした</source>
        <translation>Could not send</translation>
    </message>
    <message>
        <source>応答 %1</source>
        <translation>Reply %1</translation>
    </message>
    <message>
        <source>不完全か壊れた応答 %1</source>
        <translation>Incomplete or damaged reply %1</translation>
    </message>
    <message>
        <source>3秒以内に応答がありません</source>
        <translation>no reply within 3 s</translation>
    </message>
    <message>
        <source>完了（送信しなかったステップ %1件: %2）</source>
        <translation>Done (%1 steps not sent: %2)</translation>
    </message>
    <message>
        <source>%1台中 %2台完了</source>
        <translation>%2 of %1 units done</translation>
    </message>
    <message>
        <source>、%1台一部未送信</source>
        <translation>, %1 partly sent</translation>
    </message>
    <message>
        <source>、%1台失敗</source>
        <translation>, %1 failed</translation>
    </message>
    <message>
        <source>、%1台中止</source>
        <translation>, %1 stopped</translation>
    </message>
    <message>
        <source>受信した行が長すぎます</source>
        <translation>A line received was too long</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>切断されました</source>
        <translation>Disconnected</translation>
    </message>
</context>
<context>
    <name>RunDialog</name>
    <message>
        <source>送信後に読み込んで確認する</source>
        <translation>Read back and check after sending</translation>
    </message>
    <message>
        <source>送信</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>読み込み元: </source>
        <translation>Source: </translation>
    </message>
    <message>
        <source>送信先: </source>
        <translation>Destination: </translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>ServerDialog</name>
    <message>
        <source>接続</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>切断</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>すべて選択</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>選択解除</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>選択した装置へ送信</source>
        <translation>Send to selected units</translation>
    </message>
    <message>
        <source>選択した装置から読み込み</source>
        <translation>Read back from selected units</translation>
    </message>
    <message>
        <source>#96 000.000.000.000:00000 切断</source>
        <translation>#96 000.000.000.000:00000 disconnected</translation>
    </message>
    <message>
        <source> 切断</source>
        <translation> disconnected</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>アドレス:ポート</source>
        <translation>Address:port</translation>
    </message>
    <message>
        <source>接続時刻</source>
        <translation>Connected at</translation>
    </message>
    <message>
        <source>最終通信</source>
        <translation>Last traffic</translation>
    </message>
    <message>
        <source>前回の結果</source>
        <translation>Last result</translation>
    </message>
    <message>
        <source>番号 96</source>
        <translation>No. 96</translation>
    </message>
    <message>
        <source>接続 %1台</source>
        <translation>%1 connected</translation>
    </message>
    <message>
        <source>（満杯）</source>
        <translation> (full)</translation>
    </message>
    <message>
        <source>&#x3000;拒否 %1件</source>
        <translation>  %1 refused</translation>
    </message>
</context>
<context>
    <name>StatusDialog</name>
    <message>
        <source>Ａ</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Ｃ</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Ｄ</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Ｅ</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Ｆ</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Ｇ</source>
        <translation>G</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>出</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>力</source>
        <translation>put</translation>
    </message>
</context>
<context>
    <name>TcpIpDialog</name>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>接続</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>切断</source>
        <translation>Disconnect</translation>
    </message>
</context>
<context>
    <name>TrafficLog</name>
    <message>
        <source>通信ログの保存</source>
        <translation>Save traffic log</translation>
    </message>
    <message>
        <source>テキスト (*.log *.txt)</source>
        <translation>Text (*.log *.txt)</translation>
    </message>
    <message>
        <source>ログファイルに書き込めません。
%1
%2</source>
        <translation>Cannot write the log file.
%1
%2</translation>
    </message>
    <message>
        <source>保存...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>通信ログ</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。
</source>
        <translation>Cannot write the file.
</translation>
    </message>
    <message>
        <source>接続</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>切断</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source> …（全 %1 バイト）</source>
        <translation> … (%1 bytes in all)</translation>
    </message>
    <message>
        <source>待ち受け開始</source>
        <translation>Listening</translation>
    </message>
    <message>
        <source>待ち受け停止</source>
        <translation>Stopped listening</translation>
    </message>
    <message>
        <source>accept 失敗 [%1]</source>
        <translation>accept failed [%1]</translation>
    </message>
    <message>
        <source>拒否（allowed_peers にない）</source>
        <translation>Refused (not in allowed_peers)</translation>
    </message>
    <message>
        <source>拒否（満杯）</source>
        <translation>Refused (full)</translation>
    </message>
    <message>
        <source>着信（スロット %1）</source>
        <translation>Arrived (slot %1)</translation>
    </message>
    <message>
        <source>送信先の装置が切断しました</source>
        <translation>The destination unit hung up</translation>
    </message>
    <message>
        <source>切断（スロット %1）</source>
        <translation>Disconnected (slot %1)</translation>
    </message>
    <message>
        <source>送信</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>受信</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>Event</translation>
    </message>
</context>
<context>
    <name>XRVNET</name>
    <message>
        <source>XRVの設定</source>
        <translation>XRV settings</translation>
    </message>
    <message>
        <source>メンテナンス</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>インターフェース</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>２重に起動はできません</source>
        <translation>The program is already running.</translation>
    </message>
    <message>
        <source>XRVNETのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About XRVNET</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>アウトプット・パターン</source>
        <translation>Output pattern</translation>
    </message>
    <message>
        <source>シーケンス・パターン</source>
        <translation>Sequence pattern</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>入力タイトル表示</source>
        <translation>Input title display</translation>
    </message>
    <message>
        <source>出力タイトル表示</source>
        <translation>Output title display</translation>
    </message>
    <message>
        <source>タイトル表示位置</source>
        <translation>Title position</translation>
    </message>
    <message>
        <source>入力カレンダ表示</source>
        <translation>Input calendar display</translation>
    </message>
    <message>
        <source>出力カレンダ表示</source>
        <translation>Output calendar display</translation>
    </message>
    <message>
        <source>カレンダ</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>タイトル表示位置微調整</source>
        <translation>Title fine position</translation>
    </message>
    <message>
        <source>アラーム</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>アラーム入力</source>
        <translation>Alarm input</translation>
    </message>
    <message>
        <source>アラーム出力</source>
        <translation>Alarm output</translation>
    </message>
    <message>
        <source>アラーム端子</source>
        <translation>Alarm terminal</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>全項目の設定</source>
        <translation>Send all</translation>
    </message>
    <message>
        <source>設定項目の読み込み</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>インターフェースの設定</source>
        <translation>Interface settings</translation>
    </message>
    <message>
        <source>シリアル通信の設定</source>
        <translation>Serial settings</translation>
    </message>
    <message>
        <source>クライアント/サーバー</source>
        <translation>Client/server</translation>
    </message>
    <message>
        <source>TCP/IPの設定</source>
        <translation>TCP/IP settings</translation>
    </message>
    <message>
        <source>モデルの選択</source>
        <translation>Select model</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>通信ログ</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>アウトプット・パターンの設定</source>
        <translation>Set output patterns</translation>
    </message>
    <message>
        <source>シーケンス・パターンの設定</source>
        <translation>Set sequence patterns</translation>
    </message>
    <message>
        <source>タイトルの設定</source>
        <translation>Set titles</translation>
    </message>
    <message>
        <source>入力チャンネルのタイトル表示の設定</source>
        <translation>Set input title display</translation>
    </message>
    <message>
        <source>出力チャンネルのタイトル表示の設定</source>
        <translation>Set output title display</translation>
    </message>
    <message>
        <source>タイトル表示位置の設定</source>
        <translation>Set title position</translation>
    </message>
    <message>
        <source>入力チャンネルの日時表示の設定</source>
        <translation>Set input calendar display</translation>
    </message>
    <message>
        <source>出力チャンネルの日時表示の設定</source>
        <translation>Set output calendar display</translation>
    </message>
    <message>
        <source>日時表示の設定</source>
        <translation>Set calendar</translation>
    </message>
    <message>
        <source>タイトル表示位置の微調整</source>
        <translation>Fine-tune title position</translation>
    </message>
    <message>
        <source>アラームの設定</source>
        <translation>Set alarms</translation>
    </message>
    <message>
        <source>アラーム入力の設定</source>
        <translation>Alarm input settings</translation>
    </message>
    <message>
        <source>アラーム・モニタ出力の設定</source>
        <translation>Set alarm monitor outputs</translation>
    </message>
    <message>
        <source>アラーム出力端子の設定</source>
        <translation>Set alarm output terminals</translation>
    </message>
    <message>
        <source>パスワードの設定</source>
        <translation>Password settings</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</source>
        <translation>&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>通RS-232Cの設定</source>
        <translation>RS-232C settings</translation>
    </message>
    <message>
        <source>TCP/IPの設定（Client）</source>
        <translation>TCP/IP settings (client)</translation>
    </message>
    <message>
        <source>TCP/IPの設定（Server）</source>
        <translation>TCP/IP settings (server)</translation>
    </message>
    <message>
        <source>データ(*.dat);;すべて(*.*)</source>
        <translation>Data (*.dat);;All (*.*)</translation>
    </message>
    <message>
        <source>ファイルのオープン</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>ファイルの保存</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>アラームの設定 </source>
        <translation>Alarm settings </translation>
    </message>
    <message>
        <source>アラーム入力端子の設定</source>
        <translation>Alarm input terminals</translation>
    </message>
    <message>
        <source>アラーム端子の設定 </source>
        <translation>Alarm terminals </translation>
    </message>
    <message>
        <source>アラーム出力チャンネルの設定</source>
        <translation>Alarm output channels</translation>
    </message>
    <message>
        <source>アラーム出力チャンネルの設定 </source>
        <translation>Alarm output channels </translation>
    </message>
    <message>
        <source>アラーム出力端子の設定 </source>
        <translation>Alarm output terminals </translation>
    </message>
    <message>
        <source>年月日時分秒</source>
        <translation>Y/M/D h:m:s</translation>
    </message>
    <message>
        <source>年月日時分&#x3000;</source>
        <translation>Y/M/D h:m</translation>
    </message>
    <message>
        <source>年月日&#x3000;&#x3000;&#x3000;</source>
        <translation>Y/M/D</translation>
    </message>
    <message>
        <source>&#x3000;月日時分秒</source>
        <translation>M/D h:m:s</translation>
    </message>
    <message>
        <source>&#x3000;月日時分&#x3000;</source>
        <translation>M/D h:m</translation>
    </message>
    <message>
        <source>&#x3000;月日&#x3000;&#x3000;&#x3000;</source>
        <translation>M/D</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;時分秒</source>
        <translation>h:m:s</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;時分&#x3000;</source>
        <translation>h:m</translation>
    </message>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>カレンダーの設定 </source>
        <translation>Calendar </translation>
    </message>
    <message>
        <source>アウトプット・パターンの設定 </source>
        <translation>Output pattern </translation>
    </message>
    <message>
        <source>シーケンス・パターンの設定 </source>
        <translation>Sequence pattern </translation>
    </message>
    <message>
        <source>全項目の設定 </source>
        <translation>Send all </translation>
    </message>
    <message>
        <source>全項目設定</source>
        <translation>Send all</translation>
    </message>
    <message>
        <source>設定項目の読み込み </source>
        <translation>Read back </translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>メインテナンス以外で読み込みは､行なわないでください。</source>
        <translation>Read back for maintenance only.</translation>
    </message>
    <message>
        <source>全設定</source>
        <translation>Send all</translation>
    </message>
    <message>
        <source>入力タイトル</source>
        <translation>Input title</translation>
    </message>
    <message>
        <source>入力タイトルの設定 </source>
        <translation>Input title display </translation>
    </message>
    <message>
        <source>出力タイトル</source>
        <translation>Output title</translation>
    </message>
    <message>
        <source>出力タイトルの設定 </source>
        <translation>Output title display </translation>
    </message>
    <message>
        <source>タイトル表示位置の設定 </source>
        <translation>Title position </translation>
    </message>
    <message>
        <source>ﾎﾞﾄﾑ</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>ﾄｯﾌﾟ</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>入力カレンダー表示</source>
        <translation>Input calendar display</translation>
    </message>
    <message>
        <source>入力カレンダー表示 </source>
        <translation>Input calendar display </translation>
    </message>
    <message>
        <source>出力カレンダー表示</source>
        <translation>Output calendar display</translation>
    </message>
    <message>
        <source>出力カレンダー表示 </source>
        <translation>Output calendar display </translation>
    </message>
    <message>
        <source>タイトル設定</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>タイトルの設定 </source>
        <translation>Title </translation>
    </message>
    <message>
        <source>表示位置微調整</source>
        <translation>Title fine position</translation>
    </message>
    <message>
        <source>入出力の状態 </source>
        <translation>Status </translation>
    </message>
</context>
<context>
    <name>XRVSET</name>
    <message>
        <source>メンテナンス</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>インターフェイス</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>既に起動しています。</source>
        <translation>The program is already running.</translation>
    </message>
    <message>
        <source>XRVSETのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About XRVSET</translation>
    </message>
    <message>
        <source>ﾚﾃﾞｨ</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>新規にファイルを作成</source>
        <translation>Create a new file</translation>
    </message>
    <message>
        <source>新規ファイル</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>既存のファイルを開く</source>
        <translation>Open an existing file</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>作業中のファイルを上書きして保存</source>
        <translation>Save the current file</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>名前を付けて保存...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>作業中のファイルを新しい名前で保存</source>
        <translation>Save the current file under a new name</translation>
    </message>
    <message>
        <source>名前をつけて保存</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>アプリケーションの終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>アプリケーションを終了</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>アウトプット・パターン</source>
        <translation>Output pattern</translation>
    </message>
    <message>
        <source>アウトプット・パターンの設定</source>
        <translation>Set output patterns</translation>
    </message>
    <message>
        <source>シーケンス・パターン</source>
        <translation>Sequence pattern</translation>
    </message>
    <message>
        <source>シーケンス・パターンの設定</source>
        <translation>Set sequence patterns</translation>
    </message>
    <message>
        <source>スレーブ・アドレス</source>
        <translation>Slave address</translation>
    </message>
    <message>
        <source>スレーブ・アドレスの設定</source>
        <translation>Set slave address</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>タイトルの設定</source>
        <translation>Set titles</translation>
    </message>
    <message>
        <source>入力タイトル表示</source>
        <translation>Input title display</translation>
    </message>
    <message>
        <source>入力タイトル表示の設定</source>
        <translation>Set input title display</translation>
    </message>
    <message>
        <source>出力タイトル表示</source>
        <translation>Output title display</translation>
    </message>
    <message>
        <source>出力タイトル表示の設定</source>
        <translation>Set output title display</translation>
    </message>
    <message>
        <source>タイトル表示位置</source>
        <translation>Title position</translation>
    </message>
    <message>
        <source>タイトル表示位置の設定</source>
        <translation>Set title position</translation>
    </message>
    <message>
        <source>入力カレンダ表示</source>
        <translation>Input calendar display</translation>
    </message>
    <message>
        <source>入力カレンダ表示の設定</source>
        <translation>Set input calendar display</translation>
    </message>
    <message>
        <source>出力カレンダ表示</source>
        <translation>Output calendar display</translation>
    </message>
    <message>
        <source>出力カレンダ表示の設定</source>
        <translation>Set output calendar display</translation>
    </message>
    <message>
        <source>カレンダ</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>カレンダの設定</source>
        <translation>Set calendar</translation>
    </message>
    <message>
        <source>タイトル表示位置微調整</source>
        <translation>Title fine position</translation>
    </message>
    <message>
        <source>タイトル表示位置の微調整</source>
        <translation>Fine-tune title position</translation>
    </message>
    <message>
        <source>アラーム設定</source>
        <translation>Alarm settings</translation>
    </message>
    <message>
        <source>アラームの設定</source>
        <translation>Set alarms</translation>
    </message>
    <message>
        <source>アラーム入力の設定</source>
        <translation>Alarm input settings</translation>
    </message>
    <message>
        <source>アラーム入力</source>
        <translation>Alarm input</translation>
    </message>
    <message>
        <source>アラーム出力の設定</source>
        <translation>Alarm output settings</translation>
    </message>
    <message>
        <source>アラーム出力</source>
        <translation>Alarm output</translation>
    </message>
    <message>
        <source>アラーム端子の設定</source>
        <translation>Alarm terminal settings</translation>
    </message>
    <message>
        <source>アラーム端子</source>
        <translation>Alarm terminal</translation>
    </message>
    <message>
        <source>パスワードの設定</source>
        <translation>Password settings</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>全項目の設定</source>
        <translation>Send all</translation>
    </message>
    <message>
        <source>全設定</source>
        <translation>Send all</translation>
    </message>
    <message>
        <source>設定項目の読み込み</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>インターフェイスの設定</source>
        <translation>Interface settings</translation>
    </message>
    <message>
        <source>インターフェースの設定</source>
        <translation>Interface settings</translation>
    </message>
    <message>
        <source>インターフェース</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>シリアル通信の設定</source>
        <translation>Serial settings</translation>
    </message>
    <message>
        <source>シリアル通信</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>TCP/IPの設定</source>
        <translation>TCP/IP settings</translation>
    </message>
    <message>
        <source>モデルの選択</source>
        <translation>Select model</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>入出力の状態</source>
        <translation>Input and output status</translation>
    </message>
    <message>
        <source>通信ログ</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>送受信した行の一覧を表示</source>
        <translation>Show the lines sent and received</translation>
    </message>
    <message>
        <source>XRVSET のﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About XRVSET</translation>
    </message>
    <message>
        <source>プログラムのバージョン情報を表示</source>
        <translation>Show the program&apos;s version</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ﾃﾞｰﾀ(*.dat)</source>
        <translation>Data (*.dat)</translation>
    </message>
    <message>
        <source>アラーム設定 File Name </source>
        <translation>Alarm settings File Name </translation>
    </message>
    <message>
        <source>アラーム入力チャンネル設定 File Name </source>
        <translation>Alarm input channels File Name </translation>
    </message>
    <message>
        <source>アラーム出力チャンネル設定 File Name </source>
        <translation>Alarm output channels File Name </translation>
    </message>
    <message>
        <source>アラーム出力端子設定 File Name </source>
        <translation>Alarm output terminals File Name </translation>
    </message>
    <message>
        <source>年月日 時分秒</source>
        <translation>Y/M/D h:m:s</translation>
    </message>
    <message>
        <source>年月日 時分</source>
        <translation>Y/M/D h:m</translation>
    </message>
    <message>
        <source>年月日</source>
        <translation>Y/M/D</translation>
    </message>
    <message>
        <source> &#x3000;月日 時分秒</source>
        <translation>M/D h:m:s</translation>
    </message>
    <message>
        <source>&#x3000; 月日 時分</source>
        <translation>M/D h:m</translation>
    </message>
    <message>
        <source>&#x3000; 月日</source>
        <translation>M/D</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;時分秒</source>
        <translation>h:m:s</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;時分</source>
        <translation>h:m</translation>
    </message>
    <message>
        <source>カレンダ File Name </source>
        <translation>Calendar File Name </translation>
    </message>
    <message>
        <source>パスワード設定  File Name </source>
        <translation>Password File Name </translation>
    </message>
    <message>
        <source>スレーブ・アドレス File Name </source>
        <translation>Slave address File Name </translation>
    </message>
    <message>
        <source>アウトプット・パターン File Name </source>
        <translation>Output pattern File Name </translation>
    </message>
    <message>
        <source>シーケンス・パターン File Name </source>
        <translation>Sequence pattern File Name </translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>メインテナンス以外で読み込みを行なわないでください。</source>
        <translation>Read back for maintenance only.</translation>
    </message>
    <message>
        <source>全ch.設定</source>
        <translation>Set all ch.</translation>
    </message>
    <message>
        <source>入力タイトル File Name </source>
        <translation>Input title File Name </translation>
    </message>
    <message>
        <source>出力タイトル File Name </source>
        <translation>Output title File Name </translation>
    </message>
    <message>
        <source>タイトル表示位置 File Name </source>
        <translation>Title position File Name </translation>
    </message>
    <message>
        <source>ﾄｯﾌﾟ</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>ﾎﾞﾄﾑ</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>ﾄｯﾌﾟ </source>
        <translation>Top </translation>
    </message>
    <message>
        <source>ﾎﾞﾄﾑ </source>
        <translation>Bottom </translation>
    </message>
    <message>
        <source>入力カレンダ File Name </source>
        <translation>Input calendar File Name </translation>
    </message>
    <message>
        <source>出力カレンダ File Name </source>
        <translation>Output calendar File Name </translation>
    </message>
    <message>
        <source>タイトル設定 File Name </source>
        <translation>Title File Name </translation>
    </message>
    <message>
        <source>タイトル表示位置微調整 File Name </source>
        <translation>Title fine position File Name </translation>
    </message>
</context>
</TS>
