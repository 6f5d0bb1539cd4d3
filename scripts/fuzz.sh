#!/usr/bin/env bash
# Fuzzes every parser of outside input (particle descriptions, sprite sheets,
# bitmap fonts, pictures) with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, each target for a bounded time. The *_render
# targets push what a parser read on through its user (an emitter, sprites,
# labels) into the software renderer.
#
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
#
# Seeds live in fuzz/seeds/<target>/ (a render target also takes its parser's)
# and are never changed; the corpus grows in
# build-fuzz/corpus/<target>/ and crashes land in build-fuzz/crashes/. A crash,
# a hang (10 s per input), an allocation over 256 MB or more than 2 GB in all
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
shift || true
JOBS=${FUZZ_JOBS:-6}
BUILD=build-fuzz

# clang with libFuzzer's runtime.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Needs clang and libclang-rt-14-dev: sudo apt-get install -y clang libclang-rt-14-dev" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq clang libclang-rt-14-dev
fi

cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for f in fuzz/*_fuzzer.cpp; do TARGETS+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]}"

mkdir -p "$BUILD/crashes"
status=0
for t in "${TARGETS[@]}"; do
  seeds="fuzz/seeds/${t%_fuzzer}"
  # A render target starts from its parser's seeds as well as its own.
  parser_seeds=()
  [[ $t == *_render_fuzzer ]] && parser_seeds=("fuzz/seeds/${t%_render_fuzzer}")
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t: ${SECONDS_PER_TARGET}s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 UBSAN_OPTIONS=print_stacktrace=1 \
      "$BUILD/$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD/crashes/$t-" "$corpus" "$seeds" "${parser_seeds[@]}" \
      2>"$BUILD/$t.log"; then
    echo "!! $t failed; see $BUILD/$t.log and $BUILD/crashes/" >&2
    tail -30 "$BUILD/$t.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD/$t.log" | tr '\n' ' '
    echo
  fi
done
exit $status
