#!/usr/bin/env bash
# Builds xrvctl, writes a sample settings file for an XRV-B and shows what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build build --target xrvctl

sample_dir=$(mktemp -d)
trap 'rm -rf "$sample_dir"' EXIT
sample="$sample_dir/sample.dat"

build/cli/xrvctl new --model B "$sample"
echo
echo "Wrote $sample: a settings file of $(wc -l <"$sample") lines holding the defaults of an XRV-B."
echo "Its summary (model, output and sequence patterns, titles, calendar, alarms, locks):"
echo
build/cli/xrvctl show "$sample"
