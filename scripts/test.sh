#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, the
# window tests under a virtual display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" test
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATWAY_TESTS=ON -DBEATWAY_BENCH=ON >/dev/null
cmake --build "$build" -- -j"$(nproc)"
# The window tests need a display: give them one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 720x1560x24" ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
else
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
fi
if [ -x "$root/scripts/fuzz.sh" ]; then
  "$root/scripts/fuzz.sh" 5
fi
