#!/usr/bin/env bash
# What scripts/run.sh settles before it installs or builds anything: it refuses a demo port that
# another program answers on, and a bad one; without a display it names --virtual-display; and it
# asks the installer for the virtual display's packages only with that option. The script runs in
# a scratch tree whose installer only records what it was asked for.
# Usage: run_checks_test.sh SOURCE_DIR XRVSIM
set -uo pipefail
source_dir=$1
xrvsim=$2

scratch=$(mktemp -d)
listener=
trap '[ -z "$listener" ] || kill "$listener" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir "$scratch/scripts"
cp "$source_dir/scripts/run.sh" "$scratch/scripts/"
cat >"$scratch/scripts/install-deps.sh" <<'EOF'
echo "$*" >"$(dirname "$0")/../installer-asked"
exit 97
EOF
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs run.sh with ARGS and the environment before them; sets status, out and asked.
run() {
    rm -f "$scratch/installer-asked"
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$scratch/out" 2>&1
    status=$?
    out=$(cat "$scratch/out")
    asked=$(cat "$scratch/installer-asked" 2>/dev/null || echo "(not run)")
}
run_sh=(bash "$scratch/scripts/run.sh")

# Starts a virtual switcher listening on a port of its choosing; sets sim and port.
listen() {
    "$xrvsim" --listen 127.0.0.1:0 >"$scratch/sim.out" &
    sim=$!
    for _ in $(seq 100); do
        port=$(sed -n 's/^listen 127.0.0.1://p' "$scratch/sim.out")
        [ -z "$port" ] || return 0
        sleep 0.05
    done
    echo "xrvsim did not listen"
    exit 1
}
# A port that a program answers on, and one that nothing does.
listen
listener=$sim
taken=$port
listen
free=$port
kill "$sim"
wait "$sim" 2>/dev/null

for args in "xrvnet" "--virtual-display xrvnet"; do
    # shellcheck disable=SC2086
    run XRV_DEMO_PORT="$taken" "${run_sh[@]}" $args
    [ $status -eq 1 ] || fail "$args on a taken port: status $status, not 1: $out"
    [[ $out == *"127.0.0.1:$taken is taken"* ]] || fail "the taken port is not named: $out"
    suggested=$(sed -n 's/.*XRV_DEMO_PORT=\([0-9]*\) bash scripts\/run.sh .*/\1/p' <<<"$out")
    [[ -n $suggested && $suggested != "$taken" && $out == *"run.sh $args"* ]] ||
        fail "no other port is suggested with the same command: $out"
    [ "$asked" = "(not run)" ] || fail "a taken port still ran the installer"
done

for port in abc 0 65536 -1 "10001 " 1e3; do
    run XRV_DEMO_PORT="$port" "${run_sh[@]}" xrvnet
    [ $status -eq 2 ] && [[ $out == *XRV_DEMO_PORT* ]] ||
        fail "XRV_DEMO_PORT='$port' is not refused: status $status: $out"
done

# args | environment | status | what the installer is asked for ("(not run)": not started)
while IFS='|' read -r args environment want_status want_asked; do
    # shellcheck disable=SC2086
    run XRV_DEMO_PORT="$free" $environment "${run_sh[@]}" $args
    [ "$status" = "$want_status" ] && [ "$asked" = "$want_asked" ] ||
        fail "run.sh $args ($environment): status $status, installer '$asked': $out"
    if [ "$want_asked" = "(not run)" ]; then
        [[ $out == *"bash scripts/run.sh --virtual-display${args:+ $args}"* ]] ||
            fail "without a display --virtual-display is not named: $out"
    fi
done <<EOF
|XRV_UNUSED=1|2|(not run)
xrvnet|XRV_UNUSED=1|2|(not run)
|DISPLAY=:99|97|run
xrvnet|WAYLAND_DISPLAY=wayland-0|97|run
--virtual-display|XRV_UNUSED=1|97|run virtual-display
xrvnet --virtual-display|DISPLAY=:99|97|run virtual-display
EOF

run "${run_sh[@]}" xrvnet extra
[ $status -eq 2 ] && [[ $out == usage:* ]] || fail "an unknown argument is not a usage error: $out"

if [ $failures -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "run.sh checks passed"
