#!/usr/bin/env bash
# XRVNET in TCP server mode under Wine: three xrvsim units dial in one after another, the
# server dialog lists each by the address and port it came from, the second is chosen, and one
# Set of the output pattern dialog reaches that unit alone and is answered with "Success".
# XRVNET is then closed from its own menu, after 切断, so that it keeps its xrvnet.ini.
# Needs WINEPREFIX (the product installed), DISPLAY, XRVSIM, WORK and SHOTS.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

server_title='^TCP/IPの設定（Server）$'
units=()
xrvnet_pid=

cleanup() {
    for pid in $xrvnet_pid "${units[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Server mode on a loopback port of its own, written before XRVNET reads it.
write_ini() {
    ini=$(user_appdata)/xrvnet.ini
    printf '[XRV-NET_Section]\r\nInterface=1\r\nClientServer=1\r\nport_number=%s\r\nbind_address=127.0.0.1\r\n' \
        "$port" >"$ini"
    touch "$WORK/xrvnet-ini-written"
}

start_xrvnet() {
    wine 'C:\Program Files\XRV\bin\xrvnet.exe' >"$WORK/xrvnet.out" 2>&1 &
    xrvnet_pid=$!
    main=$(wait_window 'Server Program$' 60) || fail "XRVNET shows no main window"
}

# Each unit dials only once the one before it is connected, so unit K takes slot #K.
start_unit() {
    local k=$1
    "$XRVSIM" --dial "127.0.0.1:$port" --log "$WORK/unit$k.log" >"$WORK/unit$k.out" 2>&1 &
    units+=($!)
    wait_line '^dial ' "$WORK/unit$k.out" 30 || fail "unit $k did not connect to XRVNET's server"
}

# The port unit $1 dialled from, found through its socket in the kernel's table.
unit_port() {
    local inodes hex
    inodes=$(find "/proc/${units[$1 - 1]}/fd" -lname 'socket:*' -printf '%l\n' | tr -dc '0-9\n' | xargs)
    hex=$(awk -v inodes=" $inodes " -v server="$(printf ':%04X' "$port")" \
        '$3 ~ server "$" && index(inodes, " " $10 " ") { sub(/.*:/, "", $2); print $2 }' /proc/net/tcp)
    [ -n "$hex" ] || fail "unit $1 has no connection to port $port"
    echo $((16#$hex))
}

open_server_dialog() {
    menu_item "$main" XRVNET 144 72 79
    dialog=$(wait_window "$server_title" 5) ||
        fail "インターフェース > TCP/IPの設定 opened no server dialog"
}

# Prints the client list's rows, copied one by one, top to bottom; the list has the focus.
list_rows() {
    local row last=
    xdotool key Home
    for _ in $(seq 97); do
        row=$(copy_text) || return 0
        [ "$row" = "$last" ] && return 0
        echo "$row"
        last=$row
        xdotool key Down
    done
}

# Waits for three rows, and for row K to name unit K's address and port. A click on the first
# row's address makes the copies those of the address column.
check_rows() {
    local rows expected
    click_at "$dialog" 150 114
    for _ in $(seq 10); do
        rows=$(list_rows)
        [ "$(grep -c . <<<"$rows")" -ge 3 ] && break
        sleep 0.5
    done
    [ "$(grep -c . <<<"$rows")" = 3 ] ||
        fail "the server dialog lists $(grep -c . <<<"$rows") units, not three: $rows"
    for k in 1 2 3; do
        expected="127\.0\.0\.1:$(unit_port "$k")"
        sed -n "${k}p" <<<"$rows" | grep -qxE "$expected" ||
            fail "row $k of the client list is not unit $k ($expected): $rows"
    done
}

# A double click makes a row the destination; (150, 129) falls on row 2 at Wine's font size.
choose_row_2() {
    xdotool windowfocus "$dialog"
    xdotool mousemove --window "$dialog" 150 129 click --repeat 2 --delay 100 1
    # Away from the list, whose row under the pointer would be highlighted too.
    xdotool mousemove 1279 899
    sleep 0.3
}

# 閉じる, bottom right of the server dialog, whose height follows its contents.
close_server_dialog() {
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    click_at "$dialog" $((WIDTH - 49)) $((HEIGHT - 23))
    wait_gone "$server_title" 5 || fail "閉じる left the server dialog open"
}

# Lines unit $1 received.
received() {
    grep -c ' < ' "$WORK/unit$1.log" || true
}

set_output_pattern() {
    local pattern_dialog box
    click_at "$main" 14 35
    pattern_dialog=$(wait_window '^アウトプット・パターンの設定 127\.0\.0\.1$' 5) ||
        fail "the output pattern dialog does not name a chosen unit in its caption"
    click_at "$pattern_dialog" 277 277
    box=$(wait_window '^Success$' 10) || fail "設定 to unit 2 was not answered with Success"
    wait_painted "$box" || fail "the Success box stays blank"
    shoot_screen_at "$pattern_dialog" "$SHOTS/xrvnet-server-set-success.png"
    press_box_ok "$box"
    # While the box is there, the dialog under it takes no click.
    wait_gone '^Success$' 5 || fail "OK left the Success box open"
    [ "$(received 2)" = 1 ] && grep -q ' < OS' "$WORK/unit2.log" ||
        fail "unit 2 did not receive the one output pattern line: $(cat "$WORK/unit2.log")"
    [ "$(received 1)" = 0 ] && [ "$(received 3)" = 0 ] ||
        fail "units 1 and 3, not chosen, received $(received 1) and $(received 3) lines"
    click_at "$pattern_dialog" 643 277
    wait_gone '^アウトプット・パターンの設定' 5 || fail "CLOSE left the output pattern dialog open"
}

# XRVNET refuses to exit while a unit is its destination: 切断 first, then its menu's exit.
close_xrvnet() {
    open_server_dialog
    click_at "$dialog" 598 153
    for k in 1 2 3; do
        wait_line ' ! peer closed' "$WORK/unit$k.log" 5 || fail "切断 left unit $k connected"
    done
    close_server_dialog
    menu_item "$main" XRVNET 27 80 110
    # Ended, though not yet waited for: a zombie or nothing.
    for _ in $(seq 100); do
        ps -o stat= -p "$xrvnet_pid" | grep -qv Z || break
        sleep 0.1
    done
    ps -o stat= -p "$xrvnet_pid" | grep -qv Z && fail "XRVNET still runs after ｱﾌﾟﾘｹｰｼｮﾝの終了"
    wait "$xrvnet_pid" || fail "XRVNET exited with status $? after ｱﾌﾟﾘｹｰｼｮﾝの終了"
    xrvnet_pid=
    [ "$ini" -nt "$WORK/xrvnet-ini-written" ] && grep -q '^ClientServer=1' "$ini" &&
        grep -q "^port_number=$port" "$ini" || fail "XRVNET did not keep server mode in $ini"
}

port=$(free_port)
write_ini
start_xrvnet
for k in 1 2 3; do start_unit "$k"; done
open_server_dialog
check_rows
echo "XRVNET server on 127.0.0.1:$port: the three units that dialled in are listed by their ports"
choose_row_2
shoot "$dialog" "$SHOTS/xrvnet-server-units.png"
close_server_dialog
set_output_pattern
echo "XRVNET server mode: three units listed, unit 2 chosen, Set answered with Success"
close_xrvnet
echo "XRVNET closed from its menu after 切断; xrvnet.ini rewritten, server mode kept"
