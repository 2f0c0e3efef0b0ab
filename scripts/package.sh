#!/usr/bin/env bash
# Builds the game's Debian package: a Release build without tests in build-package/,
# then CPack. Prints the path of the .deb it wrote.
# Usage: scripts/package.sh [OUT_DIR]   (default: build-package/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-package"
out="${1:-$build}"
"$root/scripts/deps.sh" package
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBEATWAY_TESTS=OFF -DBEATWAY_BENCH=OFF >/dev/null
cmake --build "$build" -- -j"$(nproc)"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
ls "$out"/beatway_*.deb
