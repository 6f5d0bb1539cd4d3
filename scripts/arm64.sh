#!/usr/bin/env bash
# Cross-builds the game for 64-bit ARM (the phones' processor) and runs its
# tests under qemu user emulation, so that what differs on a phone's CPU
# (plain char is unsigned, floating-point contraction into fused multiply-adds,
# 128-bit long double, alignment of atomics) shows on this machine. Builds the phone's shared library (libnestling.so) and every test
# that needs neither SDL nor a JVM: the engine, app, kit, screen and pack tests.
#
# Installs what it needs as root (the aarch64 toolchain, qemu-user and the
# arm64 multiarch -dev packages); when they are missing and cannot be
# installed it says so and exits 77, which ./test.sh reports as skipped.
#
# Environment: NESTLING_ARM64_BUILD (build folder, default build-arm64),
# NESTLING_JOBS (parallel jobs, default nproc), CI (warnings are errors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NESTLING_ARM64_BUILD:-$root/build-arm64}"
jobs="${NESTLING_JOBS:-$(nproc)}"
readonly SKIP=77

TOOLS=(g++-aarch64-linux-gnu qemu-user)
LIBS=(libc6-dev:arm64 libstdc++-12-dev:arm64 zlib1g-dev:arm64 libpugixml-dev:arm64 libstb-dev:arm64
      libgtest-dev:arm64)

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install_packages() {
  local need
  need=$(missing "${TOOLS[@]}" "${LIBS[@]}")
  [ -z "$need" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "arm64: missing packages (need root to install):" $need >&2
    return 1
  fi
  echo "arm64: installing" $need
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64 || return 1
  fi
  apt-get update -qq || return 1
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $need || return 1
}

if ! install_packages; then
  echo "arm64: skipped: the cross toolchain and arm64 libraries cannot be installed"
  exit $SKIP
fi

werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi

start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DNESTLING_DESKTOP=OFF -DNESTLING_BENCH=OFF -DNESTLING_WERROR=$werror
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# Every test of this build runs under qemu (CMake's cross-compiling emulator).
ctest --test-dir "$build" --output-on-failure -j "$jobs"
done_at=$(date +%s)

lib="$build/phone/libnestling.so"
if [ ! -f "$lib" ]; then
  echo "arm64: the phone's library was not built ($lib)" >&2
  exit 1
fi
machine=$(aarch64-linux-gnu-readelf -h "$lib" | sed -n 's/^ *Machine: *//p')
if [ "$machine" != "AArch64" ]; then
  echo "arm64: $lib is for '$machine', not AArch64" >&2
  exit 1
fi
echo "arm64: $lib built for $machine"
echo "arm64: build $((built - start)) s, tests under qemu $((done_at - built)) s"
