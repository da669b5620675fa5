#!/usr/bin/env bash
# The model table's and the settings file's compile-time checks: copies of their headers,
# changed as a developer might change them, are compiled with the sources that rely on them.
# Usage: static_checks_test.sh SOURCE_DIR CXX
set -uo pipefail
src=$1
cxx=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The tree's own headers, HEADER changed by the sed SCRIPT standing before them.
variant() {
    local header=$1 script=$2
    rm -rf "$scratch/tree"
    mkdir -p "$scratch/tree/$(dirname "$header")"
    sed "$script" "$src/$header" >"$scratch/tree/$header"
    if cmp -s "$src/$header" "$scratch/tree/$header"; then
        fail "the change meant for $header no longer applies: $script"
        return 1
    fi
}

# The sources that hold the checks.
sources=(core/settings_file.cpp core/working_values.cpp catalogue/title_forms.cpp
    catalogue/alarm_forms.cpp switcher/device_state.cpp)

compiles() {
    "$cxx" -std=c++20 -fsyntax-only -I"$scratch/tree" -I"$src" "${sources[@]/#/$src/}" \
        2>"$scratch/errors"
}

expect_compiles() {
    local what=$1
    compiles || fail "$what does not compile: $(head -5 "$scratch/errors")"
}

expect_refused() {
    local what=$1 message=$2
    if compiles; then
        fail "$what compiles"
    elif ! grep -qF "$message" "$scratch/errors"; then
        fail "$what is refused, but not with '$message': $(grep -m3 error "$scratch/errors")"
    fi
}

# A row appended to the model table.
with_row() {
    variant core/models.h "/kModels\[\] = {/,/^};/ s/^};/    $1\n};/"
}

mkdir -p "$scratch/tree"
expect_compiles "the tree as it stands"

with_row "{.letter = 'Z', .name = \"XRV-Z\", .inputs = 48, .monitorWidth = 860, .displayGridPitch = 120, .positionGridPitch = 118}," &&
    expect_compiles "a fourth model the file can hold"

with_row "{.letter = 'Z', .name = \"XRV-Z\", .inputs = 96, .monitorWidth = 1640, .displayGridPitch = 54, .positionGridPitch = 50}," &&
    expect_refused "a model of 96 inputs" "more inputs than the settings file holds"

with_row "{.letter = 'Z', .name = \"XRV-Z\", .inputs = 48, .monitorWidth = 860, .displayGridPitch = 120}," &&
    expect_refused "a model row without its title position pitch" "every model row names all that differs"

with_row "{.letter = 'C', .name = \"XRV-Z\", .inputs = 48, .monitorWidth = 860, .displayGridPitch = 120, .positionGridPitch = 118}," &&
    expect_refused "a model with another's letter" "each model has a letter of its own"

with_row "{.letter = 'Z', .name = \"XRV-Z\", .inputs = 40, .monitorWidth = 740, .displayGridPitch = 120, .positionGridPitch = 118}," &&
    expect_refused "a model of 40 inputs" "whole pages of 16"

with_row "{.letter = 'Z', .name = \"XRV-Z\", .inputs = 16, .monitorWidth = 360, .displayGridPitch = 160, .positionGridPitch = 160}," &&
    expect_refused "a model of 16 inputs" "fewer inputs than alarm connectors"

# The image grown beyond the file: the file keeps its lines.
variant core/settings_image.h 's/^inline constexpr int kMaxInputs = .*/inline constexpr int kMaxInputs = 96;/' &&
    expect_compiles "an image of 96 inputs"

# A block of the file shortened: the file would no longer have its 7181 lines.
variant core/settings_file_layout.h 's/kFileAlarmTerminals = 6;/kFileAlarmTerminals = 5;/' &&
    expect_refused "a file of 64 lines fewer" "the settings file has 7181 lines"

# The image smaller than the file: the file's values would have nowhere to go.
variant core/settings_image.h 's/^inline constexpr int kAlarmTerminals = 6;/inline constexpr int kAlarmTerminals = 5;/' &&
    expect_refused "an image with fewer alarm terminals than the file" \
        "the image holds every value the settings file holds"

if ((failures > 0)); then
    exit 1
fi
echo "every static check holds and refuses what it should"
