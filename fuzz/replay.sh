#!/usr/bin/env bash
# Runs every fuzz target once over each of its seeds (no fuzzing), in a clang build of the fuzz
# targets configured and built here:  fuzz/replay.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) with a message when clang or libFuzzer's runtime is missing.
set -euo pipefail
source=$(cd "$1" && pwd)
build=$2
cd "$source"
source fuzz/targets.sh

if ! xrv_fuzz_runtime_present; then
    echo "fuzz replay skipped: clang++ or libFuzzer's runtime (libclang-rt-14-dev) is missing"
    exit 77
fi
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DXRV_FUZZ=ON >/dev/null
fi
cmake --build "$build" >/dev/null
for target in "${xrv_fuzz_targets[@]}"; do
    [ -x "$build/fuzz/$target" ] || { echo "$target: not built (no Qt 6?)"; continue; }
    files=()
    while read -r seed; do
        files+=($(find "$seed" -type f | sort))
    done < <(xrv_fuzz_seeds "$target")
    # Given files, libFuzzer runs each once and stops.
    start=$(date +%s%N)
    "$build/fuzz/$target" -max_len="$(xrv_fuzz_max_len "$target")" "${files[@]}" >"$build/replay-$target.log" 2>&1 ||
        { cat "$build/replay-$target.log"; echo "$target: FAILED on its seeds"; exit 1; }
    echo "$target: ${#files[@]} seeds, $((($(date +%s%N) - start) / 1000000)) ms"
done
