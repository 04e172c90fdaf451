#!/usr/bin/env bash
# Runs one test program. When the leak checker itself breaks down at the program's exit (its tracer can fault while
# the threads of a library such as the web engine end), which says nothing of the test, the program runs once more.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
    echo "==> The leak checker broke down at the exit; running the program once more."
    "$@"
    status=$?
fi
exit "$status"
