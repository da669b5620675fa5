#!/usr/bin/env bash
# A timed fuzzing run of one target, in the fuzz build (configured and built when needed):
#   fuzz/run.sh TARGET SECONDS [WORKERS] [LIBFUZZER_OPTION...]
# The corpus grows in BUILD/corpus/TARGET from the committed seeds, findings land in
# BUILD/crashes/TARGET/, the log in BUILD/fuzz-TARGET.log. BUILD is $XRV_FUZZ_BUILD or build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/targets.sh

target=${1:-}
seconds=${2:-}
workers=${3:-1}
if [[ ! " ${xrv_fuzz_targets[*]} " =~ " $target " ]] || ! [[ "$seconds" =~ ^[0-9]+$ ]] ||
    ! [[ "$workers" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: fuzz/run.sh TARGET SECONDS [WORKERS] [LIBFUZZER_OPTION...]" >&2
    echo "targets: ${xrv_fuzz_targets[*]}" >&2
    exit 2
fi
shift $(($# < 3 ? $# : 3))

build=${XRV_FUZZ_BUILD:-build-fuzz}
xrv_fuzz_runtime_present || bash scripts/install-deps.sh fuzz
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DXRV_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "$target"

corpus=$build/corpus/$target
crashes=$build/crashes/$target
mkdir -p "$corpus" "$crashes"
mapfile -t seeds < <(xrv_fuzz_seeds "$target")
parallel=()
[ "$workers" -eq 1 ] || parallel=(-fork="$workers" -ignore_crashes=0)
"$build/fuzz/$target" -max_total_time="$seconds" -max_len="$(xrv_fuzz_max_len "$target")" \
    -artifact_prefix="$crashes/" -print_final_stats=1 "${parallel[@]}" "$@" \
    "$corpus" "${seeds[@]}" 2>&1 | tee "$build/fuzz-$target.log"
