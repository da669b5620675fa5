#!/bin/sh
# Provisions 1, 8 and 24 virtual switchers that dial in at once with `xrvctl listen --push`,
# over plain loopback and with each switcher emulating the wire time of a 9600-baud line, and
# prints each time against that of one unit. Units are served side by side, so at 9600 baud
# (where the wire dominates) 24 units should take little longer than one.
#
# Usage: bench/listen_bench.sh [BUILD_DIR]     (default: build)
set -eu

build=${1:-build}
sim=$build/switcher/xrvsim
ctl=$build/cli/xrvctl
for program in "$sim" "$ctl"; do
    [ -x "$program" ] || { echo "listen_bench: $program is missing; build it first" >&2; exit 2; }
done

work=$(mktemp -d)
sim_pid=
ctl_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    [ -n "$ctl_pid" ] && kill "$ctl_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

"$ctl" new --model A "$work/image.dat" >/dev/null

# Seconds from starting the switchers (which dial at once) to the last unit's result, for N
# units.
provision() {
    units=$1
    shift
    mkfifo "$work/out"
    "$ctl" listen --port 0 --bind 127.0.0.1 --push "$work/image.dat" --once "$units" \
        >"$work/out" 2>/dev/null &
    ctl_pid=$!
    exec 3<"$work/out"
    read -r _ _ where <&3
    start=$(date +%s.%N)
    "$sim" --dial "$where" --units "$units" "$@" >/dev/null 2>&1 &
    sim_pid=$!
    done_units=0
    while read -r line <&3; do
        case $line in
            *" done "*) done_units=$((done_units + 1)) ;;
        esac
    done
    end=$(date +%s.%N)
    exec 3<&-
    rm -f "$work/out"
    wait "$ctl_pid" || { echo "listen_bench: a unit failed" >&2; exit 1; }
    ctl_pid=
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=
    [ "$done_units" -eq "$units" ] || { echo "listen_bench: $done_units of $units done" >&2; exit 1; }
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}

for wire in loopback 9600; do
    if [ "$wire" = 9600 ]; then set -- --baud 9600; else set --; fi
    one=$(provision 1 "$@")
    for units in 1 8 24; do
        if [ "$units" = 1 ]; then t=$one; else t=$(provision "$units" "$@"); fi
        echo "$wire $units $t $one" |
            awk '{ printf "%-9s %2d units  %8.3f s   %.2fx the time of one unit\n", $1, $2, $3, $3 / $4 }'
    done
done
