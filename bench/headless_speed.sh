#!/usr/bin/env bash
# Wall time and peak memory of a whole headless run with the autopilot, boot
# included: the median of N runs (default 5) of each song asked for (default
# the longest shipped map), each in a fresh data folder.
#
#   bench/headless_speed.sh [--runs N] [--game PROGRAM]... [SONG_ID...]
#
# PROGRAM defaults to build/beatway. Given twice or more (an old and a new build),
# the programs take turns run by run, so a busy machine slows each alike, and every
# line names its program. Prints one line per song and program:
#   song ID: wall S s (median of N), peak RSS K kB (median), run time T s, Rx real time
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=5
games=()
songs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --game) games+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) songs+=("$1"); shift ;;
  esac
done
[ ${#songs[@]} -gt 0 ] || songs=(1017)
[ ${#games[@]} -gt 0 ] || games=("$root/build/beatway")
for game in "${games[@]}"; do
  [ -x "$game" ] || { echo "headless_speed.sh: no program at $game" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "headless_speed.sh: needs /usr/bin/time (GNU time)" >&2; exit 2; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for song in "${songs[@]}"; do
  for g in "${!games[@]}"; do : >"$scratch/wall-$g"; : >"$scratch/rss-$g"; done
  pass=""
  for ((i = 0; i < runs; i++)); do
    for g in "${!games[@]}"; do
      data="$scratch/data-$song-$g-$i"
      mkdir -p "$data"
      /usr/bin/time -f "%e %M" -o "$scratch/time" "${games[$g]}" --headless --autoplay --song "$song" \
        --quit-after-run --data-dir "$data" --result-json "$data/result.json" >/dev/null 2>&1 ||
        { echo "headless_speed.sh: the run of song $song by ${games[$g]} failed" >&2; exit 1; }
      read -r wall rss <"$scratch/time"
      echo "$wall" >>"$scratch/wall-$g"
      echo "$rss" >>"$scratch/rss-$g"
      pass="$(sed -n 's/.*"passTime":\([0-9.]*\).*/\1/p' "$data/result.json" | tail -1)"
      rm -rf "$data"
    done
  done
  for g in "${!games[@]}"; do
    wall="$(median <"$scratch/wall-$g")"
    rss="$(median <"$scratch/rss-$g")"
    speed="$(awk -v p="$pass" -v w="$wall" 'BEGIN { if (w > 0) printf "%.0f", p / w; else print "-" }')"
    name=""
    [ ${#games[@]} -gt 1 ] && name=" (${games[$g]})"
    echo "song $song$name: wall $wall s (median of $runs), peak RSS $rss kB (median), run time $pass s, ${speed}x real time"
  done
done
