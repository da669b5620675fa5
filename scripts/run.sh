#!/usr/bin/env bash
# Builds XRVSET and the virtual switcher, puts the switcher on a pseudo-terminal behind COM1
# of a private demo profile and starts XRVSET on it. The user's own profile is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "XRVSET is a window program and no display was found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run it on a virtual display instead:" >&2
    echo "    xvfb-run -a bash scripts/run.sh" >&2
    exit 2
fi

cmake --preset default >/dev/null
cmake --build build --target xrvset xrvsim

demo="$PWD/build/demo"
mkdir -p "$demo/config"
pty_link="$demo/com1"
sim_out="$demo/xrvsim.out"
sim_log="$demo/xrvsim.log"

build/switcher/xrvsim --pty --link "$pty_link" --log "$sim_log" >"$sim_out" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 50); do
    grep -qx ready "$sim_out" 2>/dev/null && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "xrvsim did not start" >&2; exit 1; }
    sleep 0.1
done
grep -qx ready "$sim_out" || { echo "xrvsim did not get ready" >&2; exit 1; }

# The demo profile: serial interface, RS-232C, COM1 = the virtual switcher.
cat >"$demo/config/xrvset.ini" <<EOF
[XRV-A_Section]
Interface=0
com_port=0
rs_control=0
xrv_model=0
com1_device=$pty_link
EOF

echo "Virtual switcher XRV-A on $(sed -n 's/^pty //p' "$sim_out") (COM1 of the demo profile)."
echo "Open 設定 > アウトプット・パターン and press 設定: the switcher answers and XRVSET shows \"Success\"."
echo "Every line on the wire is logged in $sim_log"

XDG_CONFIG_HOME="$demo/config" build/xrvset/xrvset
