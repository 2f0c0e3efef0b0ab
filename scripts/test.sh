#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests.
#
#   scripts/test.sh          everything: checks the house style, builds every program,
#                            runs clang-tidy on a small change and every test, the
#                            window tests under a virtual display, then the libFuzzer run
#                            where there are cores to spare
#   scripts/test.sh --quick  the unit tests only (fast, headless, simulated time): builds
#                            just the programs they need and runs `ctest -L unit`; no
#                            window, end-to-end or real-time test and no libFuzzer run
#   scripts/test.sh --help   this text
#
# Every test carries one or more CTest labels: unit, window, e2e, realtime (see
# tests/CMakeLists.txt), so `ctest --test-dir build-test -L e2e` runs one kind.
# BEATWAY_BUILD_DIR picks another build folder (default: build-test).
# BEATWAY_FUZZ_SECONDS sets the length of the libFuzzer run (0 skips it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

quick=0
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  -h|--help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
  *) echo "test.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac

"$root/scripts/deps.sh" test
# The house style first: an unformatted file fails the run with its name.
"$root/scripts/lint.sh" --check
build="${BEATWAY_BUILD_DIR:-$root/build-test}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBEATWAY_TESTS=ON -DBEATWAY_BENCH=ON >/dev/null

if [ "$quick" = 1 ]; then
  cmake --build "$build" --target bw_unit_tests -- -j"$(nproc)"
  ctest --test-dir "$build" -L unit --output-on-failure -j"$(nproc)" --timeout 600
  exit 0
fi

cmake --build "$build" -- -j"$(nproc)"
# clang-tidy's fault checks on what changed, while the change is small enough.
BEATWAY_BUILD_DIR="$build" BEATWAY_TIDY_MAX_FILES="${BEATWAY_TIDY_MAX_FILES:-40}" "$root/scripts/lint.sh" --tidy
# The window tests need a display: give them one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 720x1560x24" ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
else
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
fi
# The unit tests already replay generated inputs through every fuzz entry; the
# libFuzzer run needs a second, instrumented build, so it runs where there are
# cores to spare (or when BEATWAY_FUZZ_SECONDS asks for it).
fuzz_seconds="${BEATWAY_FUZZ_SECONDS:-}"
if [ -z "$fuzz_seconds" ] && [ "$(nproc)" -ge 6 ]; then fuzz_seconds=5; fi
if [ -n "$fuzz_seconds" ] && [ "$fuzz_seconds" != 0 ]; then
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
else
  echo "test.sh: libFuzzer run skipped on $(nproc) cores (set BEATWAY_FUZZ_SECONDS to run it)"
fi
