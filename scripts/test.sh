#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, the
# window tests under a virtual display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" test
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBEATWAY_TESTS=ON -DBEATWAY_BENCH=ON >/dev/null
cmake --build "$build" -- -j"$(nproc)"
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
