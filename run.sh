#!/usr/bin/env bash
# Plays the game: builds what is missing and starts the desktop player with the
# given options (./run.sh --help lists them). With a display it opens a window;
# without one it runs headless and plays the built-in tour.
# The build goes to build/ (or $NESTLING_BUILD); its output goes to stderr, so
# `./run.sh --trace -` keeps stdout for the trace.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
build="${NESTLING_BUILD:-$root/build}"

"$root/scripts/install-deps.sh" >&2
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
# The player target also builds the placeholder pack it plays by default.
cmake --build "$build" --target nestling_player >&2
# No cd: relative paths in the options stay relative to where the user stands.
exec "$build/desktop/nestling_player" "$@"
