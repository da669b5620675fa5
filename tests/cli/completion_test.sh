#!/usr/bin/env bash
# Drives xrvctl's bash completion as readline would, against the built program.
# Usage: completion_test.sh COMPLETION_FILE XRVCTL
set -uo pipefail
completion=$1
xrvctl=$2

source /usr/share/bash-completion/bash_completion
source "$completion"
# Outside a real completion there are no readline options to set.
compopt() { :; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/ttys"
touch "$scratch/ttys/ttyUSB0" "$scratch/ttys/ttyUSB1" "$scratch/setting.dat"

failures=0

# Completes LINE (the cursor at its end) and compares the sorted candidates with EXPECTED.
check() {
    local line=$1 expected=$2
    # readline makes each ':' and '=' a word of its own.
    local split
    split=$(sed 's/[:=]/ & /g' <<<"$line")
    read -ra COMP_WORDS <<<"$split"
    COMP_WORDS[0]=$xrvctl
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=${line/#xrvctl/$xrvctl}
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _xrvctl
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line' gave '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

check "xrvctl p" "pull push"
check "xrvctl --v" "--version"
check "xrvctl push --v" "--verify"
check "xrvctl new --" "--force --help --model"
check "xrvctl push --edition xrvn" "xrvnet"
check "xrvctl push --pacing " "ack timer"
check "xrvctl new --model " "A B C"
check "xrvctl send --mo" "--model"
check "xrvctl push --link " "serial: tcp:"
check "xrvctl push --link s" "serial:"
check "xrvctl push --link tcp:127.0.0.1:" ""
check "xrvctl push --link serial:$scratch/ttys/ttyU" "$scratch/ttys/ttyUSB0 $scratch/ttys/ttyUSB1"
check "xrvctl push --link serial:$scratch/ttys/ttyUSB0," "$scratch/ttys/ttyUSB0,baud= $scratch/ttys/ttyUSB0,rs485="
check "xrvctl push --link serial:$scratch/ttys/ttyUSB0,baud=9600,r" "9600,rs485="
check "xrvctl show $scratch/sett" "$scratch/setting.dat"

if ((failures > 0)); then
    exit 1
fi
echo "all completions as expected"
