#!/usr/bin/env bash
# Builds a window program and the virtual switcher and starts the program on a private demo
# profile, the user's own profile never touched:
#   bash scripts/run.sh          XRVSET, with an XRV-A on a pseudo-terminal behind COM1
#   bash scripts/run.sh xrvnet   XRVNET in server mode, with an XRV-A, an XRV-B and an XRV-C
#                                dialling in over loopback TCP (port XRV_DEMO_PORT, 10001)
set -euo pipefail
cd "$(dirname "$0")/.."

program="${1:-xrvset}"
case "$program" in
    xrvset | xrvnet) ;;
    *)
        echo "usage: bash scripts/run.sh [xrvset|xrvnet]" >&2
        exit 2
        ;;
esac

bash scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "$program is a window program and no display was found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run it on a virtual display instead:" >&2
    echo "    xvfb-run -a bash scripts/run.sh $*" >&2
    exit 2
fi

cmake --preset default >/dev/null
cmake --build build --target "$program" xrvsim

demo="$PWD/build/demo"
mkdir -p "$demo/config"
sim_pids=()
trap 'for pid in "${sim_pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done' EXIT

run_xrvset() {
    local pty_link="$demo/com1" sim_out="$demo/xrvsim.out" sim_log="$demo/xrvsim.log"
    build/switcher/xrvsim --pty --link "$pty_link" --log "$sim_log" >"$sim_out" &
    sim_pids+=($!)
    for _ in $(seq 1 50); do
        grep -qx ready "$sim_out" 2>/dev/null && break
        kill -0 "${sim_pids[0]}" 2>/dev/null || { echo "xrvsim did not start" >&2; exit 1; }
        sleep 0.1
    done
    grep -qx ready "$sim_out" || { echo "xrvsim did not get ready" >&2; exit 1; }

    # The demo profile: serial interface, RS-232C, COM1 = the virtual switcher.
    cat >"$demo/config/xrvset.ini" <<INI
[XRV-A_Section]
Interface=0
com_port=0
rs_control=0
xrv_model=0
com1_device=$pty_link
INI

    echo "Virtual switcher XRV-A on $(sed -n 's/^pty //p' "$sim_out") (COM1 of the demo profile)."
    echo "Open 設定 > アウトプット・パターン and press 設定: the switcher answers and XRVSET shows \"Success\"."
    echo "Every line on the wire is logged in $sim_log"
    XDG_CONFIG_HOME="$demo/config" build/xrvset/xrvset
}

run_xrvnet() {
    local port="${XRV_DEMO_PORT:-10001}"
    # The demo INI: TCP/IP in server mode, listening on loopback only.
    cat >"$demo/config/xrvnet.ini" <<INI
[XRV-NET_Section]
Interface=1
ClientServer=1
Model=0
port_number=$port
bind_address=127.0.0.1
INI
    # Each unit redials every 250 ms until XRVNET listens.
    for model in A B C; do
        build/switcher/xrvsim --dial "127.0.0.1:$port" --model "$model" \
            --log "$demo/xrvsim-$model.log" >"$demo/xrvsim-$model.out" &
        sim_pids+=($!)
    done
    sleep 0.2
    for pid in "${sim_pids[@]}"; do
        kill -0 "$pid" 2>/dev/null || { echo "xrvsim did not start" >&2; exit 1; }
    done

    echo "XRVNET listens on 127.0.0.1:$port; an XRV-A, an XRV-B and an XRV-C dial in."
    echo "Choose one in インターフェース > TCP/IPの設定 (double click), then open 設定 > XRVの設定 and press 設定."
    echo "Every line on the wire is logged in $demo/xrvsim-A.log, -B.log and -C.log"
    XDG_CONFIG_HOME="$demo/config" build/xrvnet/xrvnet
}

"run_$program"
