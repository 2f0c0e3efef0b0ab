#!/usr/bin/env bash
# Wall time and peak memory of a whole headless run with the autopilot, boot
# included: the median of N runs (default 5) of each song asked for (default
# the longest shipped map), each in a fresh data folder.
#
#   bench/headless_speed.sh [--runs N] [--game PROGRAM] [SONG_ID...]
#
# PROGRAM defaults to build/beatway. Prints one line per song:
#   song ID: wall S s (median of N), peak RSS K kB (median), run time T s, Rx real time
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=5
game="$root/build/beatway"
songs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) songs+=("$1"); shift ;;
  esac
done
[ ${#songs[@]} -gt 0 ] || songs=(1017)
[ -x "$game" ] || { echo "headless_speed.sh: no program at $game" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "headless_speed.sh: needs /usr/bin/time (GNU time)" >&2; exit 2; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for song in "${songs[@]}"; do
  : >"$scratch/wall"
  : >"$scratch/rss"
  pass=""
  for ((i = 0; i < runs; i++)); do
    data="$scratch/data-$song-$i"
    mkdir -p "$data"
    /usr/bin/time -f "%e %M" -o "$scratch/time" "$game" --headless --autoplay --song "$song" --quit-after-run \
      --data-dir "$data" --result-json "$data/result.json" >/dev/null 2>&1 ||
      { echo "headless_speed.sh: the run of song $song failed" >&2; exit 1; }
    read -r wall rss <"$scratch/time"
    echo "$wall" >>"$scratch/wall"
    echo "$rss" >>"$scratch/rss"
    pass="$(sed -n 's/.*"passTime":\([0-9.]*\).*/\1/p' "$data/result.json" | tail -1)"
  done
  wall="$(median <"$scratch/wall")"
  rss="$(median <"$scratch/rss")"
  speed="$(awk -v p="$pass" -v w="$wall" 'BEGIN { if (w > 0) printf "%.0f", p / w; else print "-" }')"
  echo "song $song: wall $wall s (median of $runs), peak RSS $rss kB (median), run time $pass s, ${speed}x real time"
done
