#!/usr/bin/env bash
# Installs clang and libFuzzer's runtime when missing, builds the fuzz targets into build-fuzz/
# and runs one of them with libFuzzer's options:
#   bash scripts/fuzz.sh                                   builds both targets
#   bash scripts/fuzz.sh fuzz_replies -max_total_time=300  random bytes through both reply handlers
#   bash scripts/fuzz.sh fuzz_settings_file [OPTION...]    through the settings file reader
# Each target keeps its corpus in build-fuzz/corpus/TARGET and what it finds in
# build-fuzz/crashes/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-}
case "$target" in
    "" | fuzz_replies | fuzz_settings_file) ;;
    *)
        echo "usage: bash scripts/fuzz.sh [fuzz_replies|fuzz_settings_file [LIBFUZZER_OPTION...]]" >&2
        exit 2
        ;;
esac

bash scripts/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build build-fuzz
[ -n "$target" ] || exit 0
shift

corpus=build-fuzz/corpus/$target
crashes=build-fuzz/crashes/$target
mkdir -p "$corpus" "$crashes"
seeds=()
# Whole settings files are far from random bytes; the default files start it off.
[ "$target" = fuzz_replies ] || seeds=(tests/core/fixtures)
exec "build-fuzz/fuzz/$target" -artifact_prefix="$crashes/" "$@" "$corpus" "${seeds[@]}"
