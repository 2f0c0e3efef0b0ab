#!/usr/bin/env bash
# Runs our own leaderboard server on this machine, for playing locally:
#
#   scripts/rank.sh           # keeps running; stop it with Ctrl-C
#   scripts/run.sh --config "$HOME/.local/share/beatway/rank/game.conf"
#
# With the content server of scripts/cdn.sh as well, give both files: each holds
# only its own server's settings, and the game reads every --config in turn.
#
#   scripts/run.sh --config "$HOME/.local/share/beatway/rank/game.conf" \
#     --config "$HOME/.local/share/beatway/cdn/game.conf"
#
# The board is one SQLite file, rank.db, in the folder $BEATWAY_RANK_DIR, else the
# data folder's rank/. On first use it makes a random access key (kept with mode
# 600); every time it writes game.conf, the settings that point the game at this
# server. Port: $BEATWAY_RANK_PORT, else 9997. Build folder: $BEATWAY_BUILD_DIR, else build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" run
data="${XDG_DATA_HOME:-$HOME/.local/share}/beatway"
dir="${BEATWAY_RANK_DIR:-$data/rank}"
port="${BEATWAY_RANK_PORT:-9997}"
mkdir -p "$dir"
chmod 700 "$dir"

if [ ! -f "$dir/access_key" ]; then
  # head closes the pipe early on purpose: that is not a failure here.
  (set +o pipefail; umask 077; LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 15 > "$dir/access_key")
fi
key="$(cat "$dir/access_key")"
# The game appends the request name to these, so they end in "/".
(umask 077; cat > "$dir/game.conf" <<CONF
# Written by scripts/rank.sh: the game talks to the leaderboard server on this machine.
# Only the leaderboard's settings: give other files with more --config options.
rank_url_live = http://127.0.0.1:$port/
rank_url_test = http://127.0.0.1:$port/
rank_access_key = $key
CONF
)

build="${BEATWAY_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBEATWAY_TESTS=OFF -DBEATWAY_BENCH=OFF >/dev/null
cmake --build "$build" --target beatway-rank beatway -- -j"$(nproc)"
echo "rank.sh: leaderboard on http://127.0.0.1:$port/ (board: $dir/rank.db)"
echo "rank.sh: play with: scripts/run.sh --config $dir/game.conf"
echo "rank.sh: (add --config for scripts/cdn.sh's game.conf to use both servers)"
# The key travels by the environment, never on the command line (where ps would show it).
BEATWAY_RANK_ACCESS_KEY="$key" exec "$build/server/rank/beatway-rank" --listen "127.0.0.1:$port" \
  --store "sqlite:$dir/rank.db"
