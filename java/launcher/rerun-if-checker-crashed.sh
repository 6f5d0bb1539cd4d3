#!/usr/bin/env bash
# Runs a command (the Java end-to-end test under the sanitizers) and runs it
# again, at most twice more, only when the leak checker itself crashed at exit.
# LeakSanitizer reads every thread's dynamic TLS, and about one run in a
# hundred it finds a stale block the JVM's libraries left in the main thread's
# list and falls over reading it ("Tracer caught signal 11"). That says nothing
# about the game; a leak report, a sanitizer error or a failed test still fails
# at once.
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2 3; do
    "$@" 2>&1 | tee "$out"
    status=${PIPESTATUS[0]}
    if [[ $status -eq 0 ]]; then exit 0; fi
    if ! grep -q "LeakSanitizer has encountered a fatal error" "$out" ||
        grep -q -e "ERROR: LeakSanitizer: detected memory leaks" -e "ERROR: AddressSanitizer" \
            -e "runtime error:" "$out"; then
        exit "$status"
    fi
    echo "the leak checker crashed (attempt $attempt of 3)" >&2
done
exit "$status"
