#!/usr/bin/env bash
# Builds a window program and the virtual switcher and starts the program on a private demo
# profile, the user's own profile never touched:
#   bash scripts/run.sh          XRVSET, with an XRV-A on a pseudo-terminal behind COM1
#   bash scripts/run.sh xrvnet   XRVNET in server mode, with an XRV-A, an XRV-B and an XRV-C
#                                dialling in over loopback TCP (port XRV_DEMO_PORT, 10001)
# --virtual-display runs the program on a virtual display (Xvfb), for machines without one.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: bash scripts/run.sh [--virtual-display] [xrvset|xrvnet]" >&2
    exit 2
}

program=xrvset
virtual_display=0
for arg in "$@"; do
    case "$arg" in
        xrvset | xrvnet) program=$arg ;;
        --virtual-display) virtual_display=1 ;;
        *) usage ;;
    esac
done

answers() {  # whether a program accepts connections on 127.0.0.1:$1
    timeout 2 bash -c 'exec 3<>"/dev/tcp/127.0.0.1/$0"' "$1" 2>/dev/null
}

# The switchers dial 127.0.0.1:PORT: whatever answers there would get them instead of XRVNET.
check_demo_port() {
    answers "$port" || return 0
    local free=$port
    while [ "$free" -lt 65535 ] && [ "$free" -lt $((port + 100)) ]; do
        free=$((free + 1))
        answers "$free" || break
    done
    echo "The demo's port 127.0.0.1:$port is taken: another program listens there, and the" \
        "virtual switchers would dial into it instead of XRVNET." >&2
    echo "Choose a free port with XRV_DEMO_PORT, for example:" >&2
    echo "    XRV_DEMO_PORT=$free bash scripts/run.sh $*" >&2
    exit 1
}

# Checked before anything is installed or built, so that a refusal comes at once.
if [ "$program" = xrvnet ]; then
    port="${XRV_DEMO_PORT:-10001}"
    if ! [[ $port =~ ^[1-9][0-9]{0,4}$ ]] || [ "$port" -gt 65535 ]; then
        echo "XRV_DEMO_PORT must be a TCP port number from 1 to 65535, not '$port'." >&2
        exit 2
    fi
    check_demo_port "$@"
fi

if [ "$virtual_display" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "$program is a window program and no display was found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run it on a virtual display (Xvfb, installed when missing) instead:" >&2
    echo "    bash scripts/run.sh --virtual-display$([ "$program" = xrvset ] || echo " $program")" >&2
    exit 2
fi

if [ "$virtual_display" = 1 ]; then
    bash scripts/install-deps.sh run virtual-display
    # A screen large enough for the widest dialog, the status monitor of an XRV-C.
    launch=(xvfb-run -a -s "-screen 0 1280x1024x24"
        bash -c 'echo "$0 runs on the virtual display $DISPLAY (Xvfb)."; exec "$@"' "$program")
else
    bash scripts/install-deps.sh run
    launch=()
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
    XDG_CONFIG_HOME="$demo/config" "${launch[@]}" build/xrvset/xrvset
}

run_xrvnet() {
    # Again, since the build may have taken a while.
    check_demo_port "$@"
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
    XDG_CONFIG_HOME="$demo/config" "${launch[@]}" build/xrvnet/xrvnet
}

"run_$program" "$@"
