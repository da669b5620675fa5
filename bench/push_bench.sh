#!/bin/sh
# Pushes an XRV-C settings image to the virtual switcher with `xrvctl push --pacing ack`, once
# over plain loopback and once with the switcher emulating the wire time of a 9600-baud line, and
# compares each time with the fixed pacing of the send-all run (212 steps x 300 ms) and with the
# byte-time limit (every byte of the commands and replies, 11 bits each, at 9600 baud).
#
# Usage: bench/push_bench.sh [BUILD_DIR]     (default: build)
set -eu

build=${1:-build}
sim=$build/switcher/xrvsim
ctl=$build/cli/xrvctl
for program in "$sim" "$ctl"; do
    [ -x "$program" ] || { echo "push_bench: $program is missing; build it first" >&2; exit 2; }
done

work=$(mktemp -d)
sim_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

"$ctl" new --model C "$work/image.dat" >/dev/null

# One push against a fresh switcher started with the given options; prints the push summary.
push_once() {
    mkfifo "$work/ready"
    "$sim" --model C --listen 127.0.0.1:0 "$@" >"$work/ready" 2>/dev/null &
    sim_pid=$!
    port=
    while read -r kind where; do
        case $kind in
            listen) port=${where##*:} ;;
            ready) break ;;
        esac
    done <"$work/ready"
    rm -f "$work/ready"
    [ -n "$port" ] || { echo "push_bench: xrvsim did not start" >&2; exit 1; }
    "$ctl" push --pacing ack --link "tcp:127.0.0.1:$port" "$work/image.dat" 2>/dev/null |
        grep '^push: '
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=
}

# "push: 212 commands (B bytes), 212 replies (R bytes), T s" -> the figures against both limits.
report() {
    awk -v label="$1" '{
        gsub(/[(),]/, " ");
        commands = $2; commandBytes = $4; replies = $6; replyBytes = $8; seconds = $10;
        fixed = 212 * 0.300;
        wire = (commandBytes + replyBytes) * 11 / 9600;
        printf "%-22s %3d commands %6d+%-6d bytes  %8.3f s   fixed pacing %.1f s: %7.1fx faster   byte-time limit %.3f s: %.3fx\n",
               label, commands, commandBytes, replyBytes, seconds, fixed, fixed / seconds, wire, seconds / wire;
    }'
}

push_once | report "loopback"
push_once --baud 9600 | report "emulated 9600 baud"
echo "targets: loopback >= 100x faster than fixed pacing; emulated 9600 baud <= 1.15x the byte-time limit"
