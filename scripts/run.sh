#!/usr/bin/env bash
# Builds the game (Release) and runs it: a window where there is a display,
# otherwise pass --headless. Every argument goes to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBEATWAY_TESTS=OFF -DBEATWAY_BENCH=OFF >/dev/null
cmake --build "$root/build" --target beatway -- -j"$(nproc)"
exec "$root/build/beatway" "$@"
