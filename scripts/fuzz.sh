#!/usr/bin/env bash
# Builds the fuzz targets with clang (game code instrumented, address and
# undefined-behaviour checks on) into build-fuzz and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 10]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
build="$root/build-fuzz"
cxx="$(command -v clang++ || command -v clang++-14 || true)"
cc="$(command -v clang || command -v clang-14 || true)"
if [ -z "$cxx" ] || [ -z "$cc" ]; then
  echo "fuzz.sh: clang is not installed; skipping the fuzz targets" >&2
  exit 0
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DBEATWAY_FUZZ=ON -DBEATWAY_TESTS=OFF -DBEATWAY_BENCH=OFF >/dev/null
targets=(tables beatmap records run)
if ! cmake --build "$build" --target "${targets[@]/#/fuzz_}" -- -j"$(nproc)" >"$build/build.log" 2>&1; then
  tail -40 "$build/build.log" >&2
  exit 1
fi
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "fuzz.sh: fuzz_$t for ${seconds}s"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    "$corpus" "$root/fuzz/seeds/$t" 2>"$build/fuzz_$t.log" || {
    tail -40 "$build/fuzz_$t.log" >&2
    echo "fuzz.sh: fuzz_$t found a failure; see $build/fuzz_$t.log" >&2
    exit 1
  }
  grep -E "stat::number_of_executed_units" "$build/fuzz_$t.log" || true
done
