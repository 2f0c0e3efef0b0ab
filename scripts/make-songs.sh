#!/usr/bin/env bash
# Regenerates the game's music from the scores in content/songs/, in one go:
#   - every song of assets/datas/songlist_uitest.json: its audio (128 kbps MP3,
#     assets/Audios/song/<song_mp3>.mp3 when shipped, else
#     content/cdn/velkamore/car/<song_mp3>.mp3) and its beat map
#     (assets/datas/<song_note>.json, or content/cdn/velkamore/car/<song_note>.json
#     for downloaded maps), each map checked by the validator;
#   - the sound effects, assets/Audios/<name>.wav.
# The same scores always give the same files.
#
# Usage: scripts/make-songs.sh [--only SONG_ID] [--maps-only] [--no-effects] [--jobs N]
# Needs cmake, a C++20 compiler and, for audio, the lame encoder (installed here when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-songsmith"

needs_audio=1
for arg in "$@"; do [ "$arg" = --maps-only ] && needs_audio=0; done
if [ "$needs_audio" = 1 ] && ! command -v lame >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq lame
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root/tools/songsmith" -B "$build/tool" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/tool"
"$build/tool/songsmith" build \
  --table "$root/assets/datas/songlist_uitest.json" \
  --scores "$root/content/songs" \
  --assets "$root/assets" \
  --cdn "$root/content/cdn" \
  --work "$build/work" \
  "$@"
