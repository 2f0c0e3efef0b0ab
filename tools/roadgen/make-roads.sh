#!/usr/bin/env bash
# Regenerates every song road (assets/Prefabs/curvedRoad/<id>.json and
# curvedRoadLow/<id>.json) from the beat maps, and the scene templates
# (assets/Prefabs/Scenes/scene<n>.json). The same maps always give the same files.
#
# Usage: tools/roadgen/make-roads.sh [--only SONG_ID] [--no-scenes]
# Needs cmake, a C++20 compiler and nlohmann-json.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-roadgen"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root/tools/roadgen" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
"$build/roadgen" build --root "$root" "$@"
