#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: once in a normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer with
# leak detection on. Then the arm64 cross build runs its tests under qemu
# (scripts/arm64.sh); it is reported as skipped where its packages cannot be
# installed, or when NESTLING_SKIP_ARM64 is set. NESTLING_JOBS sets the
# parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

JOBS=${NESTLING_JOBS:-$(nproc)}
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

if [ -n "${NESTLING_SKIP_ARM64:-}" ]; then
  echo "arm64: skipped (NESTLING_SKIP_ARM64 is set)"
  exit 0
fi
status=0
NESTLING_JOBS=$JOBS scripts/arm64.sh || status=$?
if [ $status -eq 77 ]; then
  echo "arm64: skipped"
elif [ $status -ne 0 ]; then
  exit $status
fi
