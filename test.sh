#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: once in a normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer with
# leak detection on.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

JOBS=$(nproc)
WERROR=OFF
if [ -n "${CI:-}" ]; then WERROR=ON; fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNESTLING_WERROR=$WERROR
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNESTLING_SANITIZE=ON \
  -DNESTLING_BENCH=OFF -DNESTLING_WERROR=$WERROR
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"
