#!/usr/bin/env bash
# The installer's package sets (and the Debian source package's Build-Depends, which are the full
# set), and what it does when a package is missing: as root it installs
# only the missing ones, waiting while apt's locks are held; without root or sudo it prints the
# command to run as root. apt-get, dpkg-query, id and sudo are stand-ins that log their calls.
# Usage: install_deps_test.sh SOURCE_DIR
set -uo pipefail
installer=$1/scripts/install-deps.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

list() { bash "$installer" --list "$@"; }

# Sets: what each must hold and must not.
run_set=$(list run)
for p in cmake g++ qt6-base-dev libgtest-dev librsvg2-bin fonts-ipafont-gothic qt6-translations-l10n; do
    grep -qxF "$p" <<<"$run_set" || fail "the run set lacks $p"
done
for p in xvfb xauth dpkg-dev file lintian desktop-file-utils appstream man-db bash-completion \
    clang imagemagick; do
    grep -qxF "$p" <<<"$run_set" && fail "the run set holds $p"
done
full_set=$(list)
[ "$full_set" = "$(list full)" ] || fail "no set is not the full set"
for p in $(list run virtual-display) dpkg-dev file desktop-file-utils appstream man-db; do
    grep -qxF "$p" <<<"$full_set" || fail "the full set lacks $p"
done
grep -qxF libclang-rt-14-dev <<<"$(list fuzz)" || fail "the fuzz set lacks libFuzzer's runtime"

# The Debian source package builds and tests with the full set: its Build-Depends are that set
# and debhelper.
build_depends=$(sed -n '/^Build-Depends:/,/^$/p' "$1/debian/control" | sed 's/^Build-Depends://' |
    tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v '^debhelper-compat' |
    grep -v '^$' | sort)
[ "$build_depends" = "$(sort <<<"$full_set")" ] ||
    fail "debian/control's Build-Depends and the full set differ:" \
        "$(diff <(echo "$build_depends") <(sort <<<"$full_set") | grep '^[<>]' | xargs)"
[ "$(list run run | sort | uniq -d)" = "" ] || fail "a package is listed twice"
bash "$installer" --list nonsense >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown set is not a usage error"

# A PATH of the tools the installer uses, with stand-ins for the system's.
bin=$scratch/bin
mkdir "$bin"
for tool in bash awk grep sort paste sed stat cat mktemp tee env sleep rm xargs; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/bash
for arg; do
    case $arg in -*) ;; *) [[ " $STUB_MISSING " == *" $arg "* ]] || echo "installed $arg" ;; esac
done
EOF
cat >"$bin/id" <<'EOF'
#!/bin/bash
echo "$STUB_UID"
EOF
# Fails with apt's lock error while $STUB_LOCKED_TRIES is above zero, counting down: the one it
# gives at once for the lists lock, or with STUB_TIMED_WAIT the one after its wait for dpkg's.
cat >"$bin/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $*" >>"$STUB_LOG"
tries=$(cat "$STUB_LOCKED_TRIES")
if [ "$tries" -gt 0 ]; then
    echo $((tries - 1)) >"$STUB_LOCKED_TRIES"
    if [ -n "${STUB_TIMED_WAIT:-}" ]; then
        echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?"
    else
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)"
    fi
    exit 100
fi
EOF
# Runs the command for the user; with STUB_SUDO_PASSWORD it needs a password, which -n (never
# ask) refuses.
cat >"$scratch/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$STUB_LOG"
if [ "$1" = -n ]; then
    [ -z "${STUB_SUDO_PASSWORD:-}" ] || { echo "sudo: a password is required" >&2; exit 1; }
    shift
fi
exec "$@"
EOF
chmod +x "$bin"/* "$scratch/sudo"

timeout=$(command -v timeout)
# Runs the installer with SET, missing MISSING, as UID, apt locked for LOCKED tries.
install() {
    local uid=$1 missing=$2 locked=$3
    shift 3
    : >"$scratch/log"
    echo "$locked" >"$scratch/locked"
    PATH=$bin STUB_UID=$uid STUB_MISSING=$missing STUB_LOG=$scratch/log \
        STUB_LOCKED_TRIES=$scratch/locked "$timeout" 20 bash "$installer" "$@" >"$scratch/out" 2>&1
}
calls() { grep -c "^$1" "$scratch/log"; }

install 0 "" 0 run
[ $? -eq 0 ] && [ ! -s "$scratch/log" ] || fail "nothing missing still ran apt-get"

install 1000 "xauth" 0 virtual-display
status=$?
[ $status -eq 1 ] || fail "without root or sudo: status $status, not 1"
grep -qF "apt-get install -y --no-install-recommends xauth" "$scratch/out" ||
    fail "without root or sudo the command to run as root is not shown: $(cat "$scratch/out")"
[ ! -s "$scratch/log" ] || fail "without root or sudo apt-get was run"

ln -s "$scratch/sudo" "$bin/sudo"
ln -s "$(type -P true)" "$bin/true"
install 1000 "xauth" 0 virtual-display </dev/null
[ $? -eq 0 ] && [ "$(calls 'sudo .*apt-get')" = 2 ] && [ "$(calls apt-get)" = 2 ] ||
    fail "with sudo, apt-get is not run through it: $(cat "$scratch/log" "$scratch/out")"
grep -qx "sudo -n true" "$scratch/log" || fail "sudo is not tried without a password first"

# sudo wants a password and there is no terminal to ask on: the command to run as root instead.
STUB_SUDO_PASSWORD=1 install 1000 "xauth" 0 virtual-display </dev/null
status=$?
[ $status -eq 1 ] || fail "sudo without a password and no terminal: status $status, not 1"
grep -qF "apt-get install -y --no-install-recommends xauth" "$scratch/out" ||
    fail "sudo refusing: the command to run as root is not shown: $(cat "$scratch/out")"
[ "$(calls apt-get)" = 0 ] || fail "sudo refusing: apt-get was still run: $(cat "$scratch/log")"

# On a terminal sudo may ask for the password itself.
if script=$(type -P script); then
    : >"$scratch/log"
    echo 0 >"$scratch/locked"
    PATH=$bin STUB_UID=1000 STUB_MISSING=xauth STUB_LOG=$scratch/log STUB_SUDO_PASSWORD=1 \
        STUB_LOCKED_TRIES=$scratch/locked "$script" -qec "bash '$installer' virtual-display" \
        /dev/null >"$scratch/out" 2>&1 </dev/null
    grep -qx "sudo true" "$scratch/log" && [ "$(calls 'sudo .*apt-get')" = 2 ] ||
        fail "on a terminal sudo is not let ask: $(cat "$scratch/log" "$scratch/out")"
fi
rm "$bin/sudo" "$bin/true"

install 0 "xvfb qt6-base-dev" 1 run virtual-display
status=$?
[ $status -eq 0 ] || fail "a lock held for one try: status $status: $(cat "$scratch/out")"
grep -q "busy" "$scratch/out" || fail "the wait for the lock is not told: $(cat "$scratch/out")"
[ "$(calls 'apt-get.* update')" = 2 ] || fail "update was not tried again: $(cat "$scratch/log")"
grep -q "DPkg::Lock::Timeout=[1-9]" "$scratch/log" || fail "apt-get is not told to wait for dpkg's lock"
grep -qE "install -y --no-install-recommends (qt6-base-dev xvfb|xvfb qt6-base-dev)$" "$scratch/log" ||
    fail "not exactly the missing packages installed: $(cat "$scratch/log")"

for timed in "" 1; do
    STUB_TIMED_WAIT=$timed XRV_APT_LOCK_TIMEOUT=1 install 0 "xvfb" 1000 virtual-display
    status=$?
    [ $status -ne 0 ] || fail "a lock never released still succeeded"
    grep -q "giving up.*XRV_APT_LOCK_TIMEOUT" "$scratch/out" ||
        fail "giving up on the lock is not told${timed:+ after the timed wait of apt}: $(cat "$scratch/out")"
    [ "$(calls apt-get)" -le 4 ] || fail "the wait for the lock is not bounded"
done

# The README names every set.
sets=$(bash "$installer" nonsense 2>&1 | sed -n 's/.*(sets: \(.*\))$/\1/p')
[ -n "$sets" ] || fail "the unknown set's message names no sets"
for set in $sets; do
    grep -qF "\`$set\`" "$1/README.md" || fail "the README does not name the set $set"
done

if [ $failures -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "installer checks passed"
