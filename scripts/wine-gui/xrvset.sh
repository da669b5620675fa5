#!/usr/bin/env bash
# XRVSET under Wine against xrvsim running natively: over TCP a Set of the output pattern and of
# a title pasted with kanji, each answered with the completion box, a fast read-back whose
# result, saved by XRVSET, equals what xrvctl reads natively from the same switcher; then a Set
# over COM1 standing for COM9 (com1_device), which Wine maps to a pseudo-terminal of xrvsim;
# the serial dialog showing COM9 behind COM 1. Screenshots go to $SHOTS.
# Run by scripts/windows-gui-check.sh, which sets WINEPREFIX, DISPLAY, XRVSIM, XRVCTL, WORK and
# SHOTS, and has installed the programs and made $WORK/sent.dat.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

title='東京第一纊≒①ⅰ'
appdata=$(user_appdata)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

# Waits until the switcher's log holds a received line that begins with $2.
expect_received() {
    for _ in $(seq 50); do
        grep -q " < $2" "$WORK/xrvset-$1.log" && return 0
        sleep 0.1
    done
    fail "the switcher received no $2 line"
}

start_xrvset() {
    wine 'C:\Program Files\XRV\bin\xrvset.exe' >>"$WORK/xrvset-wine.out" 2>&1 &
    main=$(wait_window 'Set Program' 60) || fail "XRVSET shows no main window"
}

open_tcp_dialog() {
    menu_item "$main" XRVSET 143 72 57
    tcp=$(wait_window '^TCP/IPの設定$') || fail "no TCP/IP dialog"
}

close_tcp_dialog() {
    click_at "$tcp" 330 189
    wait_gone '^TCP/IPの設定$' || fail "the TCP/IP dialog did not close"
}

# XRVSET ends only once TCP/IP is disconnected.
disconnect_tcp() {
    open_tcp_dialog
    click_at "$tcp" 330 160
    if box=$(wait_window '^Success$' 2); then press_box_ok "$box"; fi
    close_tcp_dialog
}

quit_xrvset() {
    menu_item "$main" XRVSET 27 93 110
    wait_gone 'Set Program' 10 || fail "XRVSET did not end from its File menu"
}

# The output pattern dialog's Set, answered by the switcher with the completion box of caption
# $1; a screenshot of the dialog into $2 if given.
set_output_pattern() {
    click_at "$main" 19 37
    local dialog
    dialog=$(wait_window '^アウトプット・パターン') || fail "no output pattern dialog"
    [ -z "${2:-}" ] || shoot "$dialog" "$2"
    click_at "$dialog" 277 277
    expect_box "^$1\$" "the output pattern's Set got no completion box ($1)"
    box_dismissed=$SECONDS
    click_at "$dialog" 643 277
    wait_gone '^アウトプット・パターン' || fail "the output pattern dialog did not close"
}

# --- Over TCP ---
start_sim xrvset-tcp --log "$WORK/xrvset-tcp.log" --listen 127.0.0.1:0 --state "$WORK/sent.dat"
port=${ready##*:}
printf '[XRV-A_Section]\r\nInterface=1\r\nport_no=%s\r\nlist_count=1\r\nip00_0=127\r\nip00_1=0\r\nip00_2=0\r\nip00_3=1\r\nselect_no=0\r\n' \
    "$port" >"$appdata/xrvset.ini"
start_xrvset

open_tcp_dialog
click_at "$tcp" 78 113
click_at "$tcp" 330 131
expect_box '^Success$' "XRVSET did not connect to 127.0.0.1:$port"
close_tcp_dialog
shoot "$main" "$SHOTS/xrvset-main.png"

set_output_pattern Success "$SHOTS/xrvset-output-pattern.png"
expect_received tcp OSI01
echo "XRVSET over TCP: the output pattern's Set answered with Success"

click_at "$main" 124 37
dialog=$(wait_window '^タイトル設定') || fail "no title dialog"
click_at "$dialog" 203 244
paste_text "$title"
shoot "$dialog" "$SHOTS/xrvset-title.png"
# The same box dismissed less than 10 s ago is not shown again.
while [ $((SECONDS - box_dismissed)) -le 11 ]; do sleep 0.5; done
click_at "$dialog" 277 277
expect_box '^Success$' "the title's Set got no completion box"
expect_received tcp CT01
click_at "$dialog" 643 277
wait_gone '^タイトル設定' || fail "the title dialog did not close"
echo "XRVSET over TCP: a title pasted with kanji, its Set answered with Success"

# The fast read-back asks first whether to drop the edits; the answer takes longer than the
# reply bound, as an operator's may.
menu_item "$main" XRVSET 76 65 396 274 396
run=$(wait_window '^設定項目の読み込み$') || fail "no read-back dialog"
click_at "$run" 17 96
click_at "$run" 274 22
question=$(wait_window '^XRVSET$') || fail "the read-back did not ask about the unsaved edits"
sleep 4
eval "$(xdotool getwindowgeometry --shell "$question")"
click_at "$question" $((WIDTH - 130)) $((HEIGHT - 23))
wait_gone '^設定項目の読み込み$' 60 || fail "the read-back did not finish"
box=$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null |
    grep -v -e 'Set Program' -e '^Default IME$' || true)
[ -z "$box" ] || fail "the read-back ended with a box: $box"

# Saved through the system's file dialog (it has no caption), into $WORK.
rm -f "$WORK/read-back.dat"
menu_item "$main" XRVSET 27 84 79
sleep 2
xdotool mousemove --window "$main" 380 445 click 1
xdotool key End shift+Home Delete
xdotool type --delay 10 "$(windows_path "$WORK/read-back.dat")"
xdotool key Return
for _ in $(seq 50); do
    [ -s "$WORK/read-back.dat" ] && break
    sleep 0.1
done
[ -s "$WORK/read-back.dat" ] || fail "XRVSET saved no read-back.dat"
"$XRVCTL" pull --link "tcp:127.0.0.1:$port" "$WORK/native-pull.dat" >/dev/null
cmp -s <("$XRVCTL" export "$WORK/read-back.dat") <("$XRVCTL" export "$WORK/native-pull.dat") ||
    fail "XRVSET's read-back differs from what xrvctl reads natively"
read_title=$("$XRVCTL" export "$WORK/read-back.dat" |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["titles"][0]["text"])')
[ "$read_title" = "$title" ] || fail "the title read back is '$read_title', not '$title'"
echo "XRVSET over TCP: the fast read-back equals xrvctl's native one; the title read back is $title"
disconnect_tcp
quit_xrvset

# --- Over COM9, behind COM1 ---
start_sim xrvset-pty --log "$WORK/xrvset-pty.log" --pty --link "$WORK/xrvset-pty"
wine reg add 'HKLM\Software\Wine\Ports' /v COM9 /d "$WORK/xrvset-pty" /f >/dev/null
# Wine maps its ports when it starts.
wineserver --kill
wineserver --wait || true
printf '[XRV-A_Section]\r\nInterface=0\r\ncom_port=0\r\ncom1_device=COM9\r\n' >"$appdata/xrvset.ini"
start_xrvset
set_output_pattern 設定完了
expect_received pty OSI01
echo "XRVSET over COM1 standing for COM9 (a pseudo-terminal, 8E1): the output pattern's Set answered with 設定完了"
# The serial dialog shows COM9 behind COM 1, present (the picture shows it).
menu_item "$main" XRVSET 143 72 37
serial=$(wait_window '^シリアル通信の設定$') || fail "no serial dialog"
wait_painted "$serial" || true
shoot "$serial" "$SHOTS/xrvset-serial.png"
click_at "$serial" 80 45
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$serial")"
import -window root ppm:- | convert ppm:- -crop "$((WIDTH + 80))x$((HEIGHT + 80))+$X+$Y" +repage \
    "$SHOTS/xrvset-serial-list.png"
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_gone '^シリアル通信の設定$' || fail "the serial dialog did not close"
quit_xrvset
