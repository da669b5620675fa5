# shellcheck shell=bash
# Helpers for driving the Windows programs under Wine on a virtual display with xdotool.
# Sourced by scripts/windows-gui-check.sh and the scripts beside this one. Without a window
# manager Wine's windows have no frames: a window is found by its caption and clicked at
# points relative to its top-left corner, and a click first gives it the input focus.

fail() {
    echo "windows-gui-check: $*" >&2
    # What the screen showed, for the one who reads the failure.
    if [ -n "${DISPLAY:-}" ] && [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/failure.png" 2>/dev/null; then
        echo "windows-gui-check: the screen at that moment: $SHOTS/failure.png" >&2
    fi
    exit 1
}

# The Windows path of a file of this machine, through Wine's drive Z:.
windows_path() { echo "Z:${1//\//\\}"; }

# Starts $XRVSIM with the options after $1, its output in $WORK/$1.out and its pid added to
# the caller's `pids`; sets `ready` to its first ready line once it is up.
start_sim() {
    local name=$1
    shift
    "$XRVSIM" "$@" >"$WORK/$name.out" 2>&1 &
    pids+=($!)
    wait_line '^ready' "$WORK/$name.out" 10 || fail "xrvsim $* did not start: $(cat "$WORK/$name.out")"
    ready=$(head -1 "$WORK/$name.out")
}

# The user's own AppData\Local folder in $WINEPREFIX, where the programs keep their settings.
user_appdata() {
    local folder
    folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Local' \
        ! -path '*/Public/*' | head -1)
    [ -n "$folder" ] || fail "no AppData/Local folder of the user in $WINEPREFIX"
    echo "$folder"
}

# Prints the id of the first window whose caption matches the extended regular expression,
# waiting up to $2 seconds (default 10) for it.
wait_window() {
    local pattern=$1 seconds=${2:-10} id
    for _ in $(seq $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits until no visible window's caption matches the pattern. A search that meets a window
# going away ends without finding anything, so only two empty searches in a row count.
wait_gone() {
    local pattern=$1 seconds=${2:-10} empty=0
    for _ in $(seq $((seconds * 10))); do
        if xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; then
            empty=0
        else
            empty=$((empty + 1))
            [ "$empty" -ge 2 ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

# Clicks window $1 at ($2, $3) from its top-left corner.
click_at() {
    local id=$1 x=$2 y=$3
    xdotool windowfocus "$id" 2>/dev/null || true
    sleep 0.2
    xdotool mousemove --window "$id" "$x" "$y" click 1
    sleep 0.3
}

# Opens the menu at x $3 of window $1's menu bar, a window captioned $2, and clicks each point
# after that in turn, from the menu's corner (a point beyond it reaches a submenu).
menu_item() {
    local main=$1 caption=$2 menu
    click_at "$main" "$3" 8
    menu=$(wait_window "^$caption\$" 5) || fail "a menu of $caption did not open"
    shift 3
    while [ $# -ge 2 ]; do
        xdotool mousemove --window "$menu" "$1" "$2"
        sleep 0.3
        xdotool click 1
        shift 2
    done
}

# Closes a message box through its one button (OK), bottom right.
press_box_ok() {
    local id=$1 w h
    eval "$(xdotool getwindowgeometry --shell "$id")"
    w=$WIDTH
    h=$HEIGHT
    click_at "$id" $((w - 49)) $((h - 23))
}

# Waits for a box whose caption matches $1 and presses its OK; fails with $2 otherwise.
expect_box() {
    local id
    id=$(wait_window "$1" "${3:-10}") || fail "$2"
    press_box_ok "$id"
    wait_gone "$1" 5 || true
}

# Waits up to $2 seconds (default 5) until window $1 shows more than one colour: Wine maps a
# window before it paints it.
wait_painted() {
    local id=$1 seconds=${2:-5}
    for _ in $(seq $((seconds * 10))); do
        [ "$(import -window "$id" ppm:- | convert ppm:- -format %k info:)" -gt 1 ] && return 0
        sleep 0.1
    done
    return 1
}

# Photographs window $1 into $2.
shoot() {
    import -window "$1" "$2"
    echo "screenshot: $2"
}

# Photographs the screen where window $1 is, with the windows over it, into $2: a window's own
# picture leaves out what covers it.
shoot_screen_at() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root ppm:- | convert ppm:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$2"
    echo "screenshot: $2"
}

# Presses Ctrl+C in the focused widget and prints the text it put on the clipboard; fails when
# it puts none there within 2 s.
copy_text() {
    local text
    xclip -selection clipboard -i /dev/null
    xdotool key ctrl+c
    for _ in $(seq 20); do
        text=$(xclip -o -selection clipboard 2>/dev/null) && [ -n "$text" ] &&
            { echo "$text"; return 0; }
        sleep 0.1
    done
    return 1
}

# Enters text into the focused field through the clipboard: Wine has no input method to type
# kanji with, and reads the keyboard's mapping only when a program starts.
paste_text() {
    printf '%s' "$1" | xclip -selection clipboard -i
    xdotool key ctrl+a BackSpace ctrl+v
    sleep 0.3
}

# Waits up to $3 seconds (default 10) for a line matching the extended regular expression $1
# in file $2.
wait_line() {
    local pattern=$1 file=$2 seconds=${3:-10}
    for _ in $(seq $((seconds * 10))); do
        grep -qE "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Starts a virtual display of the caller's own and exports DISPLAY; its pid goes to the caller's
# `pids`. The display is XRV_WINE_DISPLAY (":95" or "95") when set, refused when another X
# server holds it; else the first free one, which Xvfb picks itself (-displayfd). Nothing else
# is ever driven.
start_display() {
    local number
    if [ -n "${XRV_WINE_DISPLAY:-}" ]; then
        number=${XRV_WINE_DISPLAY#:}
        [[ $number =~ ^[0-9]+$ ]] || fail "XRV_WINE_DISPLAY is not a display number: $XRV_WINE_DISPLAY"
        if [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; then
            fail "display :$number is taken; name a free one in XRV_WINE_DISPLAY, or leave it unset"
        fi
        Xvfb ":$number" -screen 0 1280x900x24 -nolisten tcp >"$WORK/xvfb.out" 2>&1 &
        pids+=($!)
    else
        Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$WORK/display" \
            >"$WORK/xvfb.out" 2>&1 &
        pids+=($!)
        for _ in $(seq 100); do
            number=$(tr -dc 0-9 <"$WORK/display")
            [ -n "$number" ] && break
            sleep 0.1
        done
        [ -n "$number" ] || fail "Xvfb named no display: $(cat "$WORK/xvfb.out")"
    fi
    export DISPLAY=:$number
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    kill -0 "${pids[-1]}" 2>/dev/null || fail "Xvfb on $DISPLAY ended: $(cat "$WORK/xvfb.out")"
    echo "display $DISPLAY, a virtual one of this check's own"
}

# The subsystem a Windows program's PE header names: "Windows GUI" or "Windows CUI".
pe_subsystem() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*(\(.*\))$/\1/p'
}

# Fails unless the program carries version details naming $2 and the version $3, and a
# manifest that asks to run as the invoker with per-monitor DPI awareness.
expect_resources() {
    local program=$1 name=$2 version=$3 details manifest
    details=$(wrestool -x --raw -t 16 "$program" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' ' ')
    manifest=$(wrestool -x --raw -t 24 "$program")
    grep -q "ProductName *XRV" <<<"$details" && grep -q "OriginalFilename *$name" <<<"$details" &&
        grep -q "ProductVersion *$version" <<<"$details" ||
        fail "$program: no version details for $name $version: $details"
    grep -q 'level="asInvoker"' <<<"$manifest" && grep -q 'PerMonitorV2' <<<"$manifest" ||
        fail "$program: no manifest asking for asInvoker and per-monitor DPI awareness"
}
