#!/usr/bin/env bash
# The stall walk on a busy machine: busy loops on every core and more, and a writer that syncs its file over and over,
# beside the walk, with the stall watch writing the stacks of every stall of 100 ms or more. Run it with the offices up:
#   scripts/bench --exec benchmarks/busymachine.sh [LOOPS]
set -uo pipefail
loops=${1:-40}
disk=$(mktemp "${TMPDIR:-/tmp}/quorvan-busy.XXXXXX")
pids=()
for _ in $(seq 1 "$loops"); do ( while :; do :; done ) & pids+=($!); done
( while :; do dd if=/dev/zero of="$disk" bs=1M count=256 conv=fsync status=none; done ) & pids+=($!)
uptime >&2
QUORVAN_STALL_WATCH=${QUORVAN_STALL_WATCH:-100} build/release/bin/quorvan-bench -silent stalls
status=$?
uptime >&2
kill "${pids[@]}" 2>/dev/null
wait 2>/dev/null
rm -f "$disk"
exit $status
