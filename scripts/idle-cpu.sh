#!/usr/bin/env bash
# How much of a core the game costs while nobody touches it: the first battle's preparation (a fresh data
# folder, with the first lesson's hint) and the lobby (a second launch on the same folder), each with
# llvmpipe's default threads and with one, on an X display of its own.
#
#   scripts/idle-cpu.sh [--game PATH] [--display :N] [--size WxH] [--runs N] [--settle S] [--span S]
#
# Prints one line a measurement: where, the threads, and the cores used (CPU ticks of the process between
# `settle` and `settle + span` seconds after launch, over the ticks in `span`). Extra arguments after `--`
# go to the game.
set -euo pipefail

game=build/cogwork
display=:32
size=450x800
runs=1
settle=6
span=10
extra=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --game) game="$2"; shift 2 ;;
        --display) display="$2"; shift 2 ;;
        --size) size="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --settle) settle="$2"; shift 2 ;;
        --span) span="$2"; shift 2 ;;
        --) shift; extra=("$@"); break ;;
        *) echo "idle-cpu.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
[[ -x "$game" ]] || { echo "idle-cpu.sh: no game at $game (build it first)" >&2; exit 2; }

xvfb_pid=""
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi
data_dirs=()
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    for d in "${data_dirs[@]}"; do rm -rf "$d"; done
}
trap cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, in ticks (fields 14 and 15 of /proc/PID/stat, after the command's brackets).
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# Runs the game on a data folder and prints the cores it used while idle.
measure() {
    local data="$1" threads="$2"
    local -a env_threads=()
    [[ "$threads" != default ]] && env_threads=(LP_NUM_THREADS="$threads")
    env "${env_threads[@]}" DISPLAY="$display" "$game" --data-dir "$data" "${extra[@]}" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$span"
    after=$(cpu_ticks "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v a="$after" -v b="$before" -v t="$ticks_per_second" -v s="$span" 'BEGIN { printf "%.3f", (a - b) / (t * s) }'
}

for run in $(seq "$runs"); do
    for threads in default 1; do
        data=$(mktemp -d)
        data_dirs+=("$data")
        printf 'preparation threads=%-7s run=%s cores=%s\n' "$threads" "$run" "$(measure "$data" "$threads")"
        printf 'lobby       threads=%-7s run=%s cores=%s\n' "$threads" "$run" "$(measure "$data" "$threads")"
    done
done
