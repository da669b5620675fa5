#!/usr/bin/env bash
# Tries the Windows installer under Wine (not part of the test command): installs it silently
# into a private prefix, then drives the installed programs against xrvsim running natively:
# xrvctl.exe push and pull over TCP and over COM1 mapped to a pseudo-terminal, with titles of
# kanji that must read back identical; XRVSET (scripts/wine-gui/xrvset.sh) and XRVNET in server
# mode (scripts/wine-gui/xrvnet.sh) on a virtual display. The uninstaller must remove what it
# installed and leave the users' own xrvset.ini and xrvnet.ini.
# Screenshots: build-windows-qt/wine-shots.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/windows-package.sh
bash scripts/install-deps.sh windows-gui
# The switcher and xrvctl of this machine, built in a folder of their own.
cmake --preset default -B build-wine-check -DXRV_TESTS=OFF >/dev/null
cmake --build build-wine-check --target xrvsim xrvctl ${XRV_BUILD_JOBS:+-j "$XRV_BUILD_JOBS"}
xrvsim=$root/build-wine-check/switcher/xrvsim
xrvctl=$root/build-wine-check/cli/xrvctl

work=$root/build-windows-qt/wine-check
shots=$root/build-windows-qt/wine-shots
rm -rf "$work" "$shots"
mkdir -p "$work" "$shots"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C.UTF-8
export XRVSIM=$xrvsim XRVCTL=$xrvctl WORK=$work SHOTS=$shots
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver --kill 2>/dev/null || true
}
trap cleanup EXIT
. scripts/wine-gui/lib.sh

# The display comes first: Wine's desktop, made by the first program of a session, keeps the
# display it was made with, and a desktop without one shows no windows at all.
export DISPLAY=:57
Xvfb "$DISPLAY" -screen 0 1280x900x24 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

wineboot --init >/dev/null 2>&1
wineserver --wait
wine "$(ls build-windows-qt/xrv-*-win64.exe)" /S
wineserver --wait
installed="$WINEPREFIX/drive_c/Program Files/XRV"
for f in bin/xrvset.exe bin/xrvnet.exe bin/xrvctl.exe bin/xrvsim.exe bin/Qt6Widgets.dll \
    plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
    translations/qtbase_ja.qm icons/xrvset.ico Uninstall.exe; do
    [ -f "$installed/$f" ] || fail "not installed: $f"
done
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -n "$(find "$menu" -name XRVSET.lnk)" ] && [ -n "$(find "$menu" -name XRVNET.lnk)" ] ||
    fail "no Start-menu entries"
echo "installed; Start-menu entries there"

# From a command prompt, by the PATH the installer set.
wine cmd /c "xrvctl --version" | tr -d '\r' | grep -q '^xrvctl ' || fail "xrvctl not on PATH"
echo "xrvctl.exe runs from a command prompt"

# A settings file whose first title is kanji, made natively.
"$xrvctl" new "$work/image.dat"
"$xrvctl" export "$work/image.dat" | python3 -c '
import json, sys
d = json.load(sys.stdin)
d["titles"][0] = {"text": "東京第一スタジオ"}
d["titles"][1] = {"text": "纊≒①ⅰ"}
json.dump(d, sys.stdout, ensure_ascii=False)' >"$work/image.json"
"$xrvctl" import "$work/image.json" "$work/sent.dat"

# The text: a twin the file held may come back as the other one, as it does natively.
titles_of() {
    "$xrvctl" export "$1" |
        python3 -c 'import json,sys; print([t["text"] for t in json.load(sys.stdin)["titles"][:2]])'
}

start_sim xrvctl-tcp --listen 127.0.0.1:0
port=${ready##*:}
wine xrvctl.exe push --link "tcp:127.0.0.1:$port" 'Z:'"${work//\//\\}"'\sent.dat' >/dev/null
wine xrvctl.exe pull --link "tcp:127.0.0.1:$port" 'Z:'"${work//\//\\}"'\pulled.dat' >/dev/null
[ "$(titles_of "$work/sent.dat")" = "$(titles_of "$work/pulled.dat")" ] ||
    fail "titles read back over TCP differ"
echo "xrvctl.exe push and pull over TCP: the kanji titles read back identical"

# COM1 is whatever device Wine's registry maps it to.
start_sim xrvctl-pty --pty --link "$work/pty"
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$work/pty" /f >/dev/null
wineserver --kill
wineserver --wait || true
wine xrvctl.exe push --link serial:COM1 'Z:'"${work//\//\\}"'\sent.dat' >/dev/null
wine xrvctl.exe pull --link serial:COM1 'Z:'"${work//\//\\}"'\serial.dat' >/dev/null
[ "$(titles_of "$work/sent.dat")" = "$(titles_of "$work/serial.dat")" ] ||
    fail "titles read back over COM1 differ"
echo "xrvctl.exe push and pull over COM1 (a pseudo-terminal): the kanji titles read back identical"

# The window programs, driven with xdotool.
bash scripts/wine-gui/xrvset.sh
bash scripts/wine-gui/xrvnet.sh
wineserver --wait || true

# The uninstaller removes what it installed and leaves the users' settings.
appdata=$(user_appdata)
for ini in xrvset.ini xrvnet.ini; do
    [ -f "$appdata/$ini" ] || fail "no $ini before uninstalling"
done
wine "$installed/Uninstall.exe" /S
wineserver --wait
# The silent uninstaller copies itself away and finishes in the background.
for _ in $(seq 100); do
    [ -z "$(find "$installed" -type f 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(find "$installed" -type f 2>/dev/null)" ] || fail "left after uninstalling: $(find "$installed" -type f)"
[ -z "$(find "$menu" -name 'XRV*.lnk')" ] || fail "Start-menu entries left after uninstalling"
system_path=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH)
grep -qi 'XRV' <<<"$system_path" && fail "the system PATH still names the programs' folder: $system_path"
for ini in xrvset.ini xrvnet.ini; do
    [ -f "$appdata/$ini" ] || fail "the uninstaller removed $ini"
done
echo "uninstalled: no file, Start-menu entry or PATH entry of it left; xrvset.ini and xrvnet.ini kept"
