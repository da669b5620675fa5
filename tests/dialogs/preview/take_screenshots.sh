#!/usr/bin/env bash
# Retakes docs/xrvnet-*.png: XRVNET's output pattern, title and status dialogs under Xvfb, each
# connected to a virtual switcher and captioned with a destination peer's address.
#   bash tests/dialogs/preview/take_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
preview=$build/tests/dialogs/preview/xrvnet_dialog_preview
sim=$build/switcher/xrvsim
peer=192.168.10.7
display=:$((90 + RANDOM % 100))

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
sleep 1
openbox &
sleep 1

coproc SIM { exec "$sim" --listen 127.0.0.1:0; }
port=
while read -r line <&"${SIM[0]}"; do
    case $line in
        "listen "*) port=${line##*:} ;;
        ready) break ;;
    esac
done

shoot() {  # dialog name, picture name, model (0 unless given)
    "$preview" "$1" "$port" "$peer" "${3:-0}" 2>/dev/null &
    local app=$!
    local window
    window=$(xdotool search --sync --name "$peer" | head -n 1)
    sleep 1.5
    local x y width height left right top bottom
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
    # The window manager's frame: its title bar above and its border around the window.
    IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | cut -d= -f2)
    import -window root \
        -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
        "docs/xrvnet-$2.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shoot output-pattern output-pattern
shoot title title
shoot status status-monitor
kill "$xvfb"
