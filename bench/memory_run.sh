#!/usr/bin/env bash
# Memory of a window run with the autopilot under a virtual display: samples
# VmRSS and RssAnon of the game every second and prints, per program, the
# median of N runs (default 3) of the start (first sample), peak and end (last
# sample) of each, and the growth of VmRSS per minute over the song itself
# (from 10 s after it started to its end, as the game's log tells). Several programs are run
# back to back, so an old build and a new one meet the same machine load.
#
#   bench/memory_run.sh [--runs N] [--song ID] [--size WxH] [PROGRAM...]
#
# PROGRAM defaults to build/beatway. Needs xvfb-run. Prints per program:
#   PROGRAM: VmRSS start/peak/end S/P/E MB, RssAnon start/peak/end S/P/E MB, growth G MB/min (median of N)
#
#   bench/memory_run.sh --startup [--runs N] [--size WxH] [PROGRAM...]
#
# measures the start-up instead (default 5 runs): the game's own log lines
# "Boot: first frame drawn at T ms ..." and "Boot: home screen drawn at T ms ...",
# counted from the process start, in a fresh data folder each time. Prints per program:
#   PROGRAM: first frame F ms, home screen H ms (median of N)
# BEATWAY_MEMORY_KEEP=DIR keeps each run's samples (t_s vmrss_kB rssanon_kB) and log there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=""
startup=0
song=1005
size=720x1560
games=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --startup) startup=1; shift ;;
    --song) song="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    *) games+=("$1"); shift ;;
  esac
done
[ ${#games[@]} -gt 0 ] || games=("$root/build/beatway")
command -v xvfb-run >/dev/null || { echo "memory_run.sh: needs xvfb-run" >&2; exit 2; }
[ -n "$runs" ] || runs=$((startup ? 5 : 3))
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "memory_run.sh: --runs wants a positive number" >&2; exit 2; }
[[ "$song" =~ ^[0-9]+$ ]] || { echo "memory_run.sh: --song wants a song id" >&2; exit 2; }
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "memory_run.sh: --size wants WxH" >&2; exit 2; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { awk -v k="$1:" '$1 == k { print $2 }' "$2" 2>/dev/null; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
keep="${BEATWAY_MEMORY_KEEP:-}"
[ -z "$keep" ] || mkdir -p "$keep"

# One run: samples every second into $1 while the program runs; its log into $2.
sample_run() {
  local game="$1" samples="$2" log="$3" data="$4"
  : >"$samples"
  xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --autoplay --song "$song" --quit-after-run \
    --data-dir "$data" >"$log" 2>&1 &
  local runner=$! pid="" t=0
  : >"$scratch/began"
  : >"$scratch/ended"
  # xvfb-run starts the game as its child's child: find it by its parent chain.
  while kill -0 "$runner" 2>/dev/null; do
    if [ -z "$pid" ]; then
      for p in $(pgrep -P "$runner" 2>/dev/null) $(for c in $(pgrep -P "$runner" 2>/dev/null); do pgrep -P "$c"; done); do
        [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$(readlink -f "$game")" ] && pid="$p"
      done
    fi
    if [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; then
      local rss="" anon=""
      # Once the game has gone, its last status must not be counted again.
      if cp "/proc/$pid/status" "$scratch/status" 2>/dev/null; then
        rss="$(field VmRSS "$scratch/status")"
        anon="$(field RssAnon "$scratch/status")"
      fi
      [ -z "$rss" ] || echo "$t $rss $anon" >>"$samples"
    fi
    # When the song started and ended, from the game's own log file (written line
    # by line), for the growth below.
    local gamelog="$data/logs/beatway.log"
    [ -s "$scratch/began" ] || ! grep -q "GameLayer.startGame" "$gamelog" 2>/dev/null || echo "$t" >"$scratch/began"
    [ -s "$scratch/ended" ] || ! grep -q "GameLayer.GameOver" "$gamelog" 2>/dev/null || echo "$t" >"$scratch/ended"
    sleep 1
    t=$((t + 1))
  done
  wait "$runner" || { echo "memory_run.sh: the run of $game failed (log: $log)" >&2; return 1; }
  # The game quits right after its song ends: the end may come after the last look.
  [ -s "$scratch/ended" ] || ! grep -q "GameLayer.GameOver" "$data/logs/beatway.log" 2>/dev/null ||
    echo "$t" >"$scratch/ended"
}

startup_runs() {
  local game="$1" i data
  : >"$scratch/first"
  : >"$scratch/home"
  for ((i = 0; i < runs; i++)); do
    data="$scratch/boot-$i"
    rm -rf "$data"
    mkdir -p "$data"
    # Enough frames to reach the home screen; the program quits by itself.
    xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --frames 600 --data-dir "$data" \
      >"$scratch/log" 2>&1 || { echo "memory_run.sh: the start of $game failed" >&2; return 1; }
    [ -z "$keep" ] || cp "$scratch/log" "$keep/$(basename "$game")-boot-$i.log"
    sed -n 's/^Boot: first frame drawn at \([0-9]*\) ms.*/\1/p' "$scratch/log" | head -1 >>"$scratch/first"
    sed -n 's/^Boot: home screen drawn at \([0-9]*\) ms.*/\1/p' "$scratch/log" | head -1 >>"$scratch/home"
  done
  [ -s "$scratch/home" ] || { echo "memory_run.sh: $game logged no home screen (an older build?)" >&2; return 1; }
  printf '%s: first frame %s ms, home screen %s ms (median of %s)\n' "$game" "$(median <"$scratch/first")" \
    "$(median <"$scratch/home")" "$runs"
}

for game in "${games[@]}"; do
  [ -x "$game" ] || { echo "memory_run.sh: no program at $game" >&2; exit 2; }
  if [ "$startup" = 1 ]; then
    startup_runs "$game"
    continue
  fi
  for k in rs rp re as ap ae growth; do : >"$scratch/$k"; done
  for ((i = 0; i < runs; i++)); do
    data="$scratch/data-$i"
    rm -rf "$data"
    mkdir -p "$data"
    sample_run "$game" "$scratch/samples" "$scratch/log" "$data"
    if [ -n "$keep" ]; then
      tag="$(basename "$(dirname "$game")")-$(basename "$game")-$i"
      cp "$scratch/samples" "$keep/$tag.samples"
      cp "$scratch/log" "$keep/$tag.log"
    fi
    [ -s "$scratch/samples" ] || { echo "memory_run.sh: no samples from $game" >&2; exit 1; }
    awk '{ print $2 / 1024 }' "$scratch/samples" | head -1 >>"$scratch/rs"
    awk '{ print $2 / 1024 }' "$scratch/samples" | sort -g | tail -1 >>"$scratch/rp"
    awk '{ print $2 / 1024 }' "$scratch/samples" | tail -1 >>"$scratch/re"
    awk '{ print $3 / 1024 }' "$scratch/samples" | head -1 >>"$scratch/as"
    awk '{ print $3 / 1024 }' "$scratch/samples" | sort -g | tail -1 >>"$scratch/ap"
    awk '{ print $3 / 1024 }' "$scratch/samples" | tail -1 >>"$scratch/ae"
    # Growth over the run: a line fitted to VmRSS from 10 s after the song started
    # (the level is built, every kind of element has shown) to the second before it
    # ended, so neither the start-up nor the settlement screen counts.
    began="$(cat "$scratch/began")"
    ended="$(cat "$scratch/ended")"
    [ -n "$began" ] && [ -n "$ended" ] || { echo "memory_run.sh: the log of $game shows no whole run" >&2; exit 1; }
    awk -v a="$((began + 10))" -v b="$((ended - 1))" '$1 >= a && $1 <= b {
           x = $1 / 60; y = $2 / 1024; sx += x; sy += y; sxx += x * x; sxy += x * y; m++ }
         END { d = m * sxx - sx * sx; if (m > 2 && d > 0) printf "%.2f\n", (m * sxy - sx * sy) / d; else print 0 }' \
      "$scratch/samples" >>"$scratch/growth"
  done
  printf '%s: VmRSS start/peak/end %s/%s/%s MB, RssAnon start/peak/end %s/%s/%s MB, growth %s MB/min (median of %s)\n' \
    "$game" "$(median <"$scratch/rs")" "$(median <"$scratch/rp")" "$(median <"$scratch/re")" \
    "$(median <"$scratch/as")" "$(median <"$scratch/ap")" "$(median <"$scratch/ae")" "$(median <"$scratch/growth")" "$runs"
done
