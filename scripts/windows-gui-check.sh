#!/usr/bin/env bash
# Tries the Windows installer under Wine (not part of the test command). Checks the programs'
# PE headers and resources, and that a second build of the installer is the same file; then,
# in a private prefix on a virtual display of its own: the window programs' --help, --version
# and option errors without a console; an install for the current user through every page in
# Japanese (scripts/wine-gui/installer.sh); an upgrade from the 1.2.0 release (commit 1e1ca98)
# for all users; xrvctl.exe push and pull over TCP and over COM1 mapped to a pseudo-terminal,
# with titles of kanji that must read back identical; XRVSET (scripts/wine-gui/xrvset.sh) and
# XRVNET in server mode (scripts/wine-gui/xrvnet.sh) against xrvsim running natively. Each
# uninstall must remove what it installed and leave the users' own xrvset.ini and xrvnet.ini.
# Screenshots: build-windows-qt/wine-shots. XRV_WINE_DISPLAY names the display to start
# (refused when taken); without it Xvfb takes a free one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
old_release=1e1ca98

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
    wineserver --kill 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
. scripts/wine-gui/lib.sh
installer=$(ls "$root"/build-windows-qt/xrv-*-win64.exe)
version=$(basename "$installer" | sed 's/^xrv-\(.*\)-win64\.exe$/\1/')
export INSTALLER=$installer

# --- What the files say of themselves ---
for program in xrvset/xrvset xrvnet/xrvnet cli/xrvctl switcher/xrvsim; do
    exe=build-windows-qt/$program.exe
    case $program in
    xrvset/* | xrvnet/*) want="Windows GUI" ;;
    *) want="Windows CUI" ;;
    esac
    [ "$(pe_subsystem "$exe")" = "$want" ] || fail "$exe is not a $want program: $(pe_subsystem "$exe")"
    expect_resources "$exe" "$(basename "$program").exe" "$version"
done
wrestool -x --raw -t 24 "$installer" | grep -q 'level="asInvoker"' ||
    fail "the installer asks for more than the rights of the user who starts it"
wrestool -x --raw -t 16 "$installer" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' ' ' |
    grep -q "ProductVersion *$version" || fail "the installer has no version details"
echo "xrvset.exe and xrvnet.exe are GUI programs, xrvctl.exe and xrvsim.exe console ones; all four and the installer carry version details and an asInvoker manifest"

# The same commit built again gives the same installer.
cp "$installer" "$work/first-build.exe"
cmake --build build-windows-qt --target clean
cmake --build build-windows-qt ${XRV_BUILD_JOBS:+-j "$XRV_BUILD_JOBS"} >/dev/null
(cd build-windows-qt && cpack >/dev/null)
cmp "$work/first-build.exe" "$installer" || fail "two builds of one commit gave different installers"
echo "a second build of the programs and the installer gave the same file"

# The 1.2.0 release's installer, built from its commit with the same Qt.
old=$root/build-windows-qt/old-release
if [ ! -f "$old/build-windows-qt/xrv-1.2.0-win64.exe" ]; then
    rm -rf "$old"
    git clone --quiet --no-checkout "$root" "$old"
    git -C "$old" checkout --quiet "$old_release"
    (cd "$old" && cmake --preset windows-qt >/dev/null &&
        cmake --build build-windows-qt ${XRV_BUILD_JOBS:+-j "$XRV_BUILD_JOBS"} >/dev/null &&
        cd build-windows-qt && cpack >/dev/null)
fi
old_installer=$old/build-windows-qt/xrv-1.2.0-win64.exe

# Wine's Japanese, for the installer's pages: a locale of the check's own.
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8"

# The display comes first: Wine's desktop, made by the first program of a session, keeps the
# display it was made with, and a desktop without one shows no windows at all.
start_display

wineboot --init >/dev/null 2>&1
wineserver --wait

# --- The window programs' text without a window ---
bash scripts/wine-gui/installer.sh
wine "$installer" /S /CurrentUser
wineserver --wait
bin=$(user_appdata)/Programs/XRV/bin
x86_64-w64-mingw32-gcc -municode -O2 -o "$work/no-console.exe" scripts/wine-gui/no-console.c
for program in xrvset xrvnet; do
    # The check reads what they print through a pipe, a stream Wine hands them as redirected.
    [ "$(wine cmd /c "$(windows_path "$bin")\\$program.exe --version" | tr -d '\r')" = "$program $version" ] &&
        wine cmd /c "$(windows_path "$bin")\\$program.exe --help" | grep -q -- '--log' ||
        fail "$program --version or --help printed nothing"
done
# In a console window of its own, as in a command prompt the operator opened (the picture),
# in Japanese as a Japanese system has it.
printf '@echo off\r\n"%s\\xrvset.exe" --version\r\n"%s\\xrvnet.exe" --bogus\r\necho exit status %%ERRORLEVEL%%\r\n' \
    "$(windows_path "$bin")" "$(windows_path "$bin")" >"$work/console.cmd"
LOCPATH="$work/locale" LC_ALL=ja_JP.UTF-8 wineconsole cmd /k "$(windows_path "$work/console.cmd")" >/dev/null 2>&1 &
console_runner=$!
console=$(wait_window 'cmd\.exe' 20) || fail "no console window"
sleep 3
shoot "$console" "$SHOTS/console-version-and-refusal.png"
xdotool windowfocus "$console"
sleep 0.2
xdotool type exit
xdotool key Return
wait "$console_runner" || true
echo "xrvset.exe and xrvnet.exe answer --help and --version on standard output"
LOCPATH="$work/locale" LC_ALL=ja_JP.UTF-8 wine "$work/no-console.exe" "$(windows_path "$bin")\xrvset.exe" --bogus &
box_runner=$!
box=$(wait_window '^XRVSET$' 20) || fail "xrvset --bogus without a console showed no box"
wait_painted "$box" || true
shoot "$box" "$SHOTS/xrvset-option-box.png"
xdotool windowfocus "$box"
sleep 0.2
xdotool key Return
status=0
wait "$box_runner" || status=$?
[ "$status" = 2 ] || fail "xrvset --bogus without a console ended with $status, not 2"
wine "$(user_appdata)/Programs/XRV/Uninstall.exe" /S
wineserver --wait
echo "xrvset.exe --bogus started without a console: the refusal in a box, exit status 2"

# --- An upgrade from 1.2.0 for all users ---
# 1.2.0 into a Start-menu folder of the user's (remembered where its installer looks).
wine reg add 'HKLM\Software\XRV project\XRV' /v 'Start Menu Folder' /d 'Video\XRV old' /f >/dev/null
wine "$old_installer" /S
wineserver --wait
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -f "$menu/Video/XRV old/XRVSET.lnk" ] || fail "1.2.0 made no shortcut in its folder"
wine "$installer" /S
wineserver --wait
installed="$WINEPREFIX/drive_c/Program Files/XRV"
for f in bin/xrvset.exe bin/xrvnet.exe bin/xrvctl.exe bin/xrvsim.exe bin/Qt6Widgets.dll \
    cmd/xrvctl.cmd cmd/xrvsim.cmd plugins/platforms/qwindows.dll \
    plugins/styles/qwindowsvistastyle.dll translations/qtbase_ja.qm icons/xrvset.ico Uninstall.exe; do
    [ -f "$installed/$f" ] || fail "not installed: $f"
done
[ ! -e "$menu/Video" ] || fail "the upgrade left 1.2.0's shortcuts: $(find "$menu/Video")"
[ -f "$menu/XRV/XRVSET.lnk" ] && [ -f "$menu/XRV/XRVNET.lnk" ] || fail "no Start-menu entries in XRV"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\XRV' /v DisplayVersion |
    grep -q "$version" || fail "the uninstall entry does not name $version"
system_path=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH | tr -d '\r')
grep -qiF 'XRV\cmd' <<<"$system_path" || fail "the system PATH lacks the command files: $system_path"
grep -qiF 'XRV\bin' <<<"$system_path" && fail "the system PATH names a folder of DLLs: $system_path"
echo "upgraded from 1.2.0 for all users: its shortcuts in Video\\XRV old removed, XRV's in XRV; PATH holds the command files, no DLLs"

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
wine "$installed/bin/xrvctl.exe" push --link "tcp:127.0.0.1:$port" 'Z:'"${work//\//\\}"'\sent.dat' >/dev/null
wine "$installed/bin/xrvctl.exe" pull --link "tcp:127.0.0.1:$port" 'Z:'"${work//\//\\}"'\pulled.dat' >/dev/null
[ "$(titles_of "$work/sent.dat")" = "$(titles_of "$work/pulled.dat")" ] ||
    fail "titles read back over TCP differ"
echo "xrvctl.exe push and pull over TCP: the kanji titles read back identical"

# COM1 is whatever device Wine's registry maps it to.
start_sim xrvctl-pty --pty --link "$work/pty"
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$work/pty" /f >/dev/null
wineserver --kill
wineserver --wait || true
wine "$installed/bin/xrvctl.exe" push --link serial:COM1 'Z:'"${work//\//\\}"'\sent.dat' >/dev/null
wine "$installed/bin/xrvctl.exe" pull --link serial:COM1 'Z:'"${work//\//\\}"'\serial.dat' >/dev/null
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
[ ! -e "$installed" ] || fail "the installation folder is left"
! wine reg query 'HKLM\Software\XRV project' >/dev/null 2>&1 || fail "HKLM\\Software\\XRV project is left"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\XRV' >/dev/null 2>&1 ||
    fail "the uninstall entry is left"
! wine reg query 'HKLM\Software\Classes\XRV.xrvset.dat' >/dev/null 2>&1 || fail "Open with is left"
system_path=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH)
grep -qi 'XRV' <<<"$system_path" && fail "the system PATH still names the programs' folder: $system_path"
for ini in xrvset.ini xrvnet.ini; do
    [ -f "$appdata/$ini" ] || fail "the uninstaller removed $ini"
done
echo "uninstalled: no file, Start-menu entry or PATH entry of it left; xrvset.ini and xrvnet.ini kept"
