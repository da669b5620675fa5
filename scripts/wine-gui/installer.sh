#!/usr/bin/env bash
# The installer as an operator without administrator rights meets it, in Japanese: every page
# photographed, an install for the current user alone into a Start-menu folder of the user's
# choosing, XRVSET started from the finish page; then the uninstaller through its pages. The
# install must write nothing under Program Files or HKLM and put only the command files' folder
# on the user's PATH; the uninstall must leave no file, shortcut, registry entry or PATH entry
# of it, and the user's own INI files.
# Run by scripts/windows-gui-check.sh, which sets WINEPREFIX, DISPLAY, WORK, SHOTS and
# INSTALLER, and has made the Japanese locale in $WORK/locale.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

folder='Switchers\XRV Tools'
japanese() { LOCPATH="$WORK/locale" LC_ALL=ja_JP.UTF-8 "$@"; }
appdata=$(user_appdata)
programs="$appdata/Programs/XRV"
user_menu=$(dirname "$appdata")/Roaming/Microsoft/Windows/'Start Menu'/Programs
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\XRV'

# Photographs the wizard's page into $SHOTS/$2.png once it shows text $1 has put there, then
# presses its default button.
page() {
    local id
    id=$(wait_window "$1" 20) || fail "no window '$1'"
    sleep 1
    wait_painted "$id" || true
    shoot "$id" "$SHOTS/$2.png"
    xdotool windowfocus "$id" 2>/dev/null || true
    sleep 0.2
    xdotool key Return
    sleep 1
}

# The users' settings, which no uninstaller may take.
printf '[XRV-A_Section]\r\nInterface=1\r\n' >"$appdata/xrvset.ini"
printf '[XRV-NET_Section]\r\nInterface=1\r\n' >"$appdata/xrvnet.ini"

japanese wine "$INSTALLER" >"$WORK/installer-gui.out" 2>&1 &
page 'XRV セットアップ' installer-1-welcome
page 'XRV セットアップ' installer-2-licence
page 'XRV セットアップ' installer-3-for-whom
page 'XRV セットアップ' installer-4-folder
id=$(wait_window 'XRV セットアップ') || fail "no Start-menu page"
xdotool type --delay 20 "$folder"
page 'XRV セットアップ' installer-5-start-menu
# The progress page, as far as it is still up.
shoot "$id" "$SHOTS/installer-6-installing.png"
sleep 5
page 'XRV セットアップ' installer-7-finished
main=$(wait_window 'Set Program' 60) || fail "the finish page did not start XRVSET"
menu_item "$main" XRVSET 27 93 110
wait_gone 'Set Program' 10 || fail "XRVSET did not end from its File menu"
wineserver --wait || true
echo "installed for this user through every page (in Japanese); XRVSET started from the finish page"

for f in bin/xrvset.exe bin/xrvnet.exe bin/xrvctl.exe cmd/xrvctl.cmd cmd/xrvsim.cmd Uninstall.exe; do
    [ -f "$programs/$f" ] || fail "not installed for this user: $f"
done
[ ! -e "$WINEPREFIX/drive_c/Program Files/XRV" ] || fail "the install for this user wrote into Program Files"
for key in "$uninstall_key" 'Software\Classes\XRV.xrvset.dat' 'Software\XRV project'; do
    ! wine reg query "HKLM\\$key" >/dev/null 2>&1 || fail "the install for this user wrote HKLM\\$key"
done
wine reg query "HKCU\\$uninstall_key" /v StartMenuFolder | grep -qF "$folder" ||
    fail "the chosen Start-menu folder is not remembered"
for program in XRVSET XRVNET; do
    [ -f "$user_menu/${folder//\\//}/$program.lnk" ] || fail "no $program shortcut in $folder"
done
user_path=$(wine reg query 'HKCU\Environment' /v Path | tr -d '\r')
grep -qiF 'Programs\XRV\cmd' <<<"$user_path" || fail "the user's PATH lacks the command files: $user_path"
grep -qiF 'XRV\bin' <<<"$user_path" && fail "the user's PATH names a folder of DLLs: $user_path"
wine reg query 'HKCU\Software\Classes\.dat\OpenWithProgids' | grep -q 'XRV.xrvset.dat' ||
    fail "no Open with entry for .dat"
wine reg query 'HKCU\Software\Classes\.dat' /ve 2>/dev/null | grep -q 'XRV' &&
    fail "the install took the default program of .dat"
# A new command prompt, with the PATH the user now has.
wineserver --kill
wineserver --wait || true
wine cmd /c "xrvctl --version" | tr -d '\r' | grep -q '^xrvctl ' || fail "xrvctl does not run from PATH"
echo "for this user only: nothing under Program Files or HKLM; shortcuts in $folder; Open with for .dat; xrvctl from a new command prompt through the command files"

japanese wine "$programs/Uninstall.exe" >"$WORK/uninstaller-gui.out" 2>&1 &
page 'XRV アンインストール' uninstaller-1-confirm
sleep 3
page 'XRV アンインストール' uninstaller-2-finished
wait_gone 'XRV アンインストール' 10 || fail "the uninstaller did not close"
wineserver --wait || true
[ ! -e "$programs" ] || fail "left after uninstalling: $(find "$programs")"
[ ! -e "$user_menu/Switchers" ] || fail "Start-menu folder left: $(find "$user_menu/Switchers")"
! wine reg query "HKCU\\$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left"
! wine reg query 'HKCU\Software\Classes\XRV.xrvset.dat' >/dev/null 2>&1 || fail "Open with is left"
wine reg query 'HKCU\Environment' /v Path 2>/dev/null | grep -qi 'XRV' && fail "the user's PATH still names XRV"
for ini in xrvset.ini xrvnet.ini; do
    [ -f "$appdata/$ini" ] || fail "the uninstaller removed $ini"
done
echo "uninstalled for this user through its pages: no file, shortcut, registry or PATH entry left; xrvset.ini and xrvnet.ini kept"
