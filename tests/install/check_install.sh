#!/usr/bin/env bash
# Installs a build into a scratch root as a package would, then checks what landed there:
# the desktop entries, metainfo and man pages pass their validators, and every installed
# program answers --version with the package's version. The files are split between the
# packages xrv-tools (the command-line tools, with no GUI library) and xrv (the rest).
# Usage: check_install.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2

root=$(mktemp -d)
parts=$(mktemp -d)
trap 'rm -rf "$root" "$parts"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! DESTDIR=$root cmake --install "$build" --prefix /usr > "$root.log" 2>&1; then
    cat "$root.log"
    rm -f "$root.log"
    echo "FAIL: cmake --install"
    exit 1
fi
rm -f "$root.log"
usr=$root/usr
share=$usr/share

for program in xrvset xrvnet xrvctl xrvsim; do
    [[ -x $usr/bin/$program ]] || fail "bin/$program is not installed"
    [[ -f $share/man/man1/$program.1.gz ]] || fail "man1/$program.1.gz is not installed"
done
for id in jp.xrv.xrvset jp.xrv.xrvnet; do
    [[ -f $share/icons/hicolor/scalable/apps/$id.svg ]] || fail "the scalable icon $id is missing"
    for size in 16 22 24 32 48 64 128 256; do
        [[ -f $share/icons/hicolor/${size}x$size/apps/$id.png ]] || fail "the ${size}px icon $id is missing"
    done
    desktop=$share/applications/$id.desktop
    if [[ ! -f $desktop ]]; then
        fail "$id.desktop is missing"
    elif ! out=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $out ]]; then
        fail "desktop-file-validate $id.desktop: $out"
    fi
    metainfo=$share/metainfo/$id.metainfo.xml
    if [[ ! -f $metainfo ]]; then
        fail "$id.metainfo.xml is missing"
    elif ! out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); then
        fail "appstreamcli validate $id.metainfo.xml: $out"
    fi
done
[[ -f $share/bash-completion/completions/xrvctl ]] || fail "the bash completion of xrvctl is missing"
for package in xrv xrv-tools; do
    for doc in copyright changelog.gz; do
        [[ -f $share/doc/$package/$doc ]] || fail "doc/$package/$doc is missing"
    done
done

# One collation for sort and comm.
export LC_COLLATE=C
unset LC_ALL
list_files() {
    (cd "$1" && find . -type f -o -type l) | sort
}
for component in tools gui; do
    if ! DESTDIR=$parts/$component cmake --install "$build" --prefix /usr \
        --component "$component" > "$parts/$component.log" 2>&1; then
        cat "$parts/$component.log"
        fail "cmake --install --component $component"
    fi
    list_files "$parts/$component" > "$parts/$component.files"
done
list_files "$root" > "$parts/all.files"
tools_files="./usr/bin/xrvctl
./usr/bin/xrvsim
./usr/share/bash-completion/completions/xrvctl
./usr/share/doc/xrv-tools/changelog.gz
./usr/share/doc/xrv-tools/copyright
./usr/share/man/man1/xrvctl.1.gz
./usr/share/man/man1/xrvsim.1.gz"
[[ $(cat "$parts/tools.files") == "$tools_files" ]] ||
    fail "the tools' package holds: $(cat "$parts/tools.files")"
both=$(comm -12 "$parts/tools.files" "$parts/gui.files")
[[ -z $both ]] || fail "in both packages: $both"
sort "$parts/tools.files" "$parts/gui.files" | cmp -s - "$parts/all.files" ||
    fail "in neither package: $(sort "$parts/tools.files" "$parts/gui.files" | comm -13 - "$parts/all.files")"
for program in xrvctl xrvsim; do
    needed=$(readelf -d "$usr/bin/$program" | grep -E 'NEEDED.*(Qt6Gui|Qt6Widgets|libGL|libX|libxcb)')
    [[ -z $needed ]] || fail "$program links GUI libraries: $needed"
done

for page in "$share"/man/man1/*.1.gz; do
    if ! out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
        [[ -n $out ]]; then
        fail "man -l $(basename "$page"): $out"
    fi
done

# No display: the window programs answer before they need one.
for program in xrvset xrvnet xrvctl xrvsim; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/$program" --version 2>&1)
    [[ $out == "$program $version" ]] || fail "$program --version printed '$out'"
done

if ((failures > 0)); then
    exit 1
fi
echo "installed tree checked"
