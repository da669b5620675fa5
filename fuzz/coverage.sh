#!/usr/bin/env bash
# Line coverage of the fuzz targets over their corpora:  fuzz/coverage.sh [TARGET...]
# Builds the targets with clang's source-based coverage into BUILD ($XRV_FUZZ_COVERAGE_BUILD,
# default build-fuzz-coverage), runs each once over its seeds and over the corpus its timed runs
# grew ($XRV_FUZZ_BUILD/corpus/TARGET, default build-fuzz), and prints the line coverage of the
# files where bytes from outside arrive, and whether the whole-title read-back was reached.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=fuzz/targets.sh
source fuzz/targets.sh

build=${XRV_FUZZ_COVERAGE_BUILD:-build-fuzz-coverage}
grown=${XRV_FUZZ_BUILD:-build-fuzz}/corpus
files=(core/settings_file.cpp core/reply_handler.cpp core/title_codec.cpp
       links/tcp_server_link.cpp links/answer_channel.cpp links/tcp_client_link.cpp
       links/serial_link.cpp catalogue/paced_run.cpp cli/listen_unit.cpp)

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${xrv_fuzz_targets[@]}")
for target in "${targets[@]}"; do
    case " ${xrv_fuzz_targets[*]} " in
        *" $target "*) ;;
        *) echo "usage: fuzz/coverage.sh [TARGET...]; targets: ${xrv_fuzz_targets[*]}" >&2
           exit 2 ;;
    esac
done

if ! xrv_fuzz_runtime_present || ! command -v llvm-profdata >/dev/null ||
    ! command -v llvm-cov >/dev/null; then
    bash scripts/install-deps.sh fuzz
fi
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DXRV_FUZZ=ON -DXRV_FUZZ_COVERAGE=ON >/dev/null
fi
cmake --build "$build" --target "${targets[@]}" >"$build/build.log" 2>&1 ||
    { tail -n 30 "$build/build.log"; exit 1; }

profiles=$build/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
for target in "${targets[@]}"; do
    corpora=()
    while read -r seed; do corpora+=("$seed"); done < <(xrv_fuzz_seeds "$target")
    [ ! -d "$grown/$target" ] || corpora+=("$grown/$target")
    inputs=$(find "${corpora[@]}" -type f | wc -l)
    # With -runs=0, libFuzzer runs every input of the folders once and stops.
    LLVM_PROFILE_FILE="$profiles/$target.profraw" "$build/fuzz/$target" -runs=0 \
        -max_len="$(xrv_fuzz_max_len "$target")" "${corpora[@]}" >"$profiles/$target.log" 2>&1 ||
        { tail -n 20 "$profiles/$target.log"; echo "$target: FAILED on its corpus"; exit 1; }
    echo "$target: $inputs inputs"
    objects+=(-object "$build/fuzz/$target")
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/merged.profdata"

echo
printf '%-28s %7s %7s %8s\n' file lines missed covered
# (Each target has its own LLVMFuzzerTestOneInput, whose profiles llvm-cov warns do not match.)
llvm-cov report "${objects[@]:1}" -instr-profile="$profiles/merged.profdata" "${files[@]}" 2>/dev/null |
    awk -v list="${files[*]}" '
        BEGIN { n = split(list, want, " ") }
        { for (i = 1; i <= n; ++i) if (index($1, want[i]) && $1 ~ (want[i] "$")) {
              # Filename, then regions, functions and lines, each as total, missed, cover.
              printf "%-28s %7s %7s %8s\n", want[i], $8, $9, $10 } }'
echo
llvm-cov report "${objects[@]:1}" -instr-profile="$profiles/merged.profdata" \
    -show-functions core/title_codec.cpp 2>/dev/null |
    awk 'match($1, /DecodeTitleReply|JisToShiftJis/) {
             # Name, then regions as total, missed, cover: reached when one region ran.
             print substr($1, RSTART, RLENGTH) ": " ($3 < $2 ? "reached" : "not reached") }'
