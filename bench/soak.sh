#!/usr/bin/env bash
# Push/pull soak against the virtual switcher: N cycles (default 1000), each a pull or a push
# over TCP or a pseudo-terminal (with or without RS-485 addressing), either pacing and edition,
# under one of the faults xrvsim injects. Every cycle's right outcome is decided here from exit
# statuses and files only: a pull that succeeds must write exactly the switcher's state (it was
# started from a known random image), one that fails must write nothing; a push that succeeds
# is read back on the same switcher and must give the image pushed.
#
# Usage: bench/soak.sh [N] [BUILD_DIR]   (BUILD_DIR default: build; JOBS=K workers, SEED=S)
# Prints the cycles and wrong outcomes per kind of fault; exits 1 on any wrong outcome.
set -euo pipefail

if [ "${1:-}" = --cycle ]; then
    mode=cycle
    shift
    set +e  # a cycle judges each status itself
else
    mode=main
fi

if [ $mode = main ]; then
    cycles=${1:-1000}
    build=$(cd "${2:-build}" && pwd)
    jobs=${JOBS:-$(($(nproc) > 2 ? $(nproc) - 1 : 1))}
    seed=${SEED:-$RANDOM}
    for program in switcher/xrvsim cli/xrvctl bench/soak_image; do
        [ -x "$build/$program" ] || { echo "soak: $build/$program is missing; build it first" >&2; exit 2; }
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export SOAK_BUILD=$build SOAK_WORK=$work SOAK_SEED=$seed
fi

sim=$SOAK_BUILD/switcher/xrvsim
ctl=$SOAK_BUILD/cli/xrvctl
models=(A B C)

# Starts xrvsim in directory $dir with the given options; sets sim_pid, port, pty.
start_sim() {
    "$sim" --listen 127.0.0.1:0 --pty "$@" >"$dir/sim.out" 2>"$dir/sim.err" &
    sim_pid=$!
    local waited=0
    until grep -q '^ready' "$dir/sim.out" 2>/dev/null; do
        kill -0 "$sim_pid" 2>/dev/null || { sim_pid=; return 1; }
        sleep 0.01
        waited=$((waited + 1))
        [ $waited -lt 1000 ] || return 1
    done
    port=$(awk '$1 == "listen" { n = split($2, a, ":"); print a[n] }' "$dir/sim.out")
    pty=$(awk '$1 == "pty" { print $2 }' "$dir/sim.out")
}

stop_sim() {
    if [ -n "${sim_pid:-}" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=
    fi
}

# Lines the switcher received, from its log.
received() { grep -c ' < ' "$1" || true; }

# ---- setup: a known random image per model, in each edition's own form ----
setup() {
    dir=$SOAK_WORK/setup
    mkdir -p "$dir"
    for m in 0 1 2; do
        local model=${models[$m]} img=$SOAK_WORK/img$m
        "$SOAK_BUILD/bench/soak_image" "$m" "$((SOAK_SEED * 3 + m))" "$img.raw"
        # What the switcher holds of a random file is the image: fields beyond the model and
        # values it refuses keep their factory values.
        start_sim --state "$img.raw"
        "$ctl" pull --model "$model" --link "tcp:127.0.0.1:$port" "$img.xrvset" >/dev/null 2>&1
        "$ctl" pull --model "$model" --edition xrvnet --link "tcp:127.0.0.1:$port" \
            "$img.xrvnet" >/dev/null 2>&1
        stop_sim
        for edition in xrvset xrvnet; do
            # A fault-free round of each: the image must come back, and the logs give the
            # lengths of the runs, which place the faults.
            start_sim --state "$img.$edition" --state-edition "$edition" --log "$dir/log"
            "$ctl" pull --model "$model" --edition "$edition" --link "tcp:127.0.0.1:$port" \
                "$dir/again" >/dev/null 2>&1
            stop_sim
            cmp -s "$dir/again" "$img.$edition" ||
                { echo "soak: model $model $edition: the state does not read back" >&2; exit 2; }
            echo "$(received "$dir/log")" >"$img.$edition.pull-lines"
            grep ' < ' "$dir/log" | awk '{ sub(/^[0-9][0-9]/, "", $4); match($4, /^[A-Z]+/);
                print substr($4, 1, RLENGTH) }' | sort -u >"$img.$edition.pull-mnemonics"
            rm -f "$dir/log" "$dir/again"
            start_sim --model "$model" --log "$dir/log"
            "$ctl" push --edition "$edition" --link "tcp:127.0.0.1:$port" "$img.$edition" \
                >/dev/null 2>&1 || { echo "soak: model $model $edition: push fails" >&2; exit 2; }
            received "$dir/log" >"$img.$edition.push-lines"
            # A setting's mnemonic is its read-back's without the R (its letters run on into
            # the values); kept where the push sent one.
            while read -r readBack; do
                grep -q " < ${readBack#R}" "$dir/log" && echo "${readBack#R}"
            done <"$img.$edition.pull-mnemonics" >"$img.$edition.push-mnemonics" || true
            "$ctl" pull --model "$model" --edition "$edition" --link "tcp:127.0.0.1:$port" \
                "$dir/again" >/dev/null 2>&1
            stop_sim
            cmp -s "$dir/again" "$img.$edition" ||
                { echo "soak: model $model $edition: a push does not read back" >&2; exit 2; }
            rm -f "$dir/log" "$dir/again"
        done
    done
}

pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }

# ---- one cycle: prints "KIND ok|wrong DETAIL" ----
cycle() {
    local i=$1
    RANDOM=$(((SOAK_SEED * 7919 + i) % 32768))
    RANDOM=$((RANDOM ^ i))
    dir=$SOAK_WORK/c$i
    mkdir -p "$dir"
    local m=$((RANDOM % 3)) op edition pacing link fault
    op=$(pick pull pull pull push push)
    edition=$(pick xrvset xrvnet)
    pacing=ack
    [ $((RANDOM % 25)) -ne 0 ] || pacing=timer
    link=$(pick tcp tcp pty rs485)
    local model=${models[$m]} img=$SOAK_WORK/img$m
    local image=$img.$edition
    local lines mnemonics
    lines=$(cat "$image.$op-lines")
    mnemonics=($(cat "$image.$op-mnemonics"))
    local n=$((1 + RANDOM % lines))

    # Kinds of fault, weighted; those costing the 3 s answer wait are fewer.
    local kinds=(none none split split coalesce-at error-at error-at error-for state-at state-at
                 state-for hangup-at hangup-at beyond silent-at silent-for delay delay-long
                 coalesce usage)
    fault=$(pick "${kinds[@]}")
    if [ $pacing = timer ]; then
        # A whole timer-paced run takes a minute: mostly faults that stop it early.
        fault=$(pick error-at error-at state-at hangup-at none coalesce-at)
        n=$((1 + RANDOM % 12))
    fi
    [ "$fault" != usage ] || { edition=xrvnet; link=rs485; image=$img.$edition; }
    [ "$fault" != hangup-at ] || link=tcp
    [ "$fault" != usage ] && [ $link = rs485 ] && edition=xrvset && image=$img.$edition

    local sim_opts=() expect=ok
    local mnemonic=${mnemonics[RANDOM % ${#mnemonics[@]}]}
    case $fault in
        none) ;;
        split) sim_opts=(--split $((1 + RANDOM % 16)) --split-gap $((RANDOM % 3))) ;;
        error-at) sim_opts=(--error-at "$n=E$((RANDOM % 4))") expect=fail ;;
        error-for) sim_opts=(--error-for "$mnemonic=E$((RANDOM % 4))") expect=fail ;;
        state-at) sim_opts=(--state-reply-at "$n=$(pick GN MENU ALARM)") expect=fail ;;
        state-for) sim_opts=(--state-reply-for "$mnemonic=$(pick GN MENU ALARM)") expect=fail ;;
        hangup-at) sim_opts=(--hangup-at "$n") expect=fail ;;
        silent-at) sim_opts=(--silent-at "$n") expect=fail ;;
        silent-for) sim_opts=(--silent-for "$mnemonic") expect=fail ;;
        # A fault placed past the run (and past the read-back that checks a push) is never hit.
        beyond) sim_opts=(--error-at "$((lines * 3 + 1 + RANDOM % 5))=E3") ;;
        delay) sim_opts=(--delay $((RANDOM % 3))) ;;
        delay-long) sim_opts=(--delay 3100) expect=fail ;;
        coalesce | coalesce-at)
            [ $fault = coalesce ] && sim_opts=(--coalesce) || sim_opts=(--coalesce-at "$n")
            # Held replies stall whatever waits for each answer: the ack pacing and XRVNET over
            # TCP. The timer sends on and takes both when they come.
            if [ $pacing = ack ] || { [ $edition = xrvnet ] && [ $link = tcp ]; }; then
                expect=fail
            fi
            ;;
        usage) expect=usage ;;
    esac
    local state_opts=(--state "$image" --state-edition "$edition")
    [ $op = pull ] || state_opts=(--model "$model")
    local address=$(printf %02d $((RANDOM % 32)))
    [ $link != rs485 ] || sim_opts+=(--rs485 "$address,$(printf %02d $(((10#$address + 1) % 32)))")
    start_sim "${state_opts[@]}" "${sim_opts[@]}" || { echo "$fault wrong xrvsim did not start"; return; }
    local target
    case $link in
        tcp) target=tcp:127.0.0.1:$port ;;
        pty) target=serial:$pty ;;
        rs485) target=serial:$pty,rs485=$address ;;
    esac
    local common=(--edition "$edition" --pacing "$pacing" --link "$target")
    local out=$dir/out.dat rc=0 verdict=ok why=
    if [ $op = pull ]; then
        "$ctl" pull --model "$model" "${common[@]}" "$out" >"$dir/stdout" 2>"$dir/stderr" || rc=$?
        case $expect in
            ok) if [ $rc -ne 0 ]; then verdict=wrong why="exit $rc"
                elif ! cmp -s "$out" "$image"; then verdict=wrong why="file differs"; fi ;;
            fail) if [ $rc -ne 1 ]; then verdict=wrong why="exit $rc, not 1"
                  elif [ -e "$out" ]; then verdict=wrong why="file written"; fi ;;
            usage) if [ $rc -ne 2 ]; then verdict=wrong why="exit $rc, not 2"
                   elif [ -e "$out" ]; then verdict=wrong why="file written"; fi ;;
        esac
    else
        "$ctl" push "${common[@]}" "$image" >"$dir/stdout" 2>"$dir/stderr" || rc=$?
        case $expect in
            ok) if [ $rc -ne 0 ]; then verdict=wrong why="exit $rc"
                else
                    # Read back with no pacing of its own to wait out: the image must be there.
                    local back=(--edition "$edition" --link "$target")
                    [ "$fault" != coalesce ] && [ "$fault" != coalesce-at ] || back+=(--pacing timer)
                    "$ctl" pull --model "$model" "${back[@]}" "$dir/back.dat" >/dev/null 2>&1 || true
                    cmp -s "$dir/back.dat" "$image" || { verdict=wrong why="read back differs"; }
                fi ;;
            fail) [ $rc -eq 1 ] || { verdict=wrong why="exit $rc, not 1"; } ;;
            usage) [ $rc -eq 2 ] || { verdict=wrong why="exit $rc, not 2"; } ;;
        esac
    fi
    stop_sim
    echo "$fault $verdict $op $edition $pacing $link model=$model ${sim_opts[*]} ${why:+: $why}"
    if [ $verdict = ok ]; then rm -rf "$dir"; fi
}

if [ $mode = cycle ]; then
    for i in "$@"; do cycle "$i"; done
    exit 0
fi

start=$(date +%s)
setup
echo "soak: $cycles cycles, $jobs workers, seed $seed"
seq 1 "$cycles" | xargs -P "$jobs" -n 5 bash "$0" --cycle >"$work/results"
elapsed=$(($(date +%s) - start))
grep ' wrong ' "$work/results" | head -20 | sed 's/^/wrong: /' || true
awk -v elapsed="$elapsed" '
    { cycles[$1]++; if ($2 == "wrong") wrong[$1]++; total++; if ($2 == "wrong") bad++ }
    END {
        for (k in cycles) printf "%-12s %7d %7d\n", k, cycles[k], wrong[k] + 0
        printf "%-12s %7d %7d   (%d s)\n", "all", total, bad + 0, elapsed
    }' "$work/results" | sort -k1,1 | { printf "%-12s %7s %7s\n" fault cycles wrong; cat; } | awk '/^all/ { last = $0; next } { print } END { print last }'
[ "$(grep -c ' wrong ' "$work/results" || true)" -eq 0 ] && [ "$(wc -l <"$work/results")" -eq "$cycles" ]
