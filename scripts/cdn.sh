#!/usr/bin/env bash
# Serves the downloadable songs and beat maps (content/cdn/) from our own
# content server on this machine, for playing them locally:
#
#   scripts/cdn.sh            # keeps running; stop it with Ctrl-C
#   scripts/run.sh --config "$HOME/.local/share/beatway/cdn/game.conf" --song 1007
#
# With the leaderboard of scripts/rank.sh as well, give both files (--config may
# be repeated; each file holds only its own server's settings).
#
# On first use it makes a self-signed certificate for 127.0.0.1, a random
# signing key (kept with mode 600) and game.conf, the settings that point the
# game at this server and trust its certificate. Folder: $BEATWAY_CDN_DIR, else
# the data folder's cdn/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" run
data="${XDG_DATA_HOME:-$HOME/.local/share}/beatway"
dir="${BEATWAY_CDN_DIR:-$data/cdn}"
port="${BEATWAY_CDN_PORT:-8443}"
mkdir -p "$dir"
chmod 700 "$dir"

if [ ! -f "$dir/cert.pem" ] || [ ! -f "$dir/key.pem" ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
    -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
  chmod 600 "$dir/key.pem"
fi
if [ ! -f "$dir/signing_key" ]; then
  # head closes the pipe early on purpose: that is not a failure here.
  (set +o pipefail; umask 077; LC_ALL=C tr -dc 'a-z' </dev/urandom | head -c 8 > "$dir/signing_key")
fi
key="$(cat "$dir/signing_key")"
stamp="209912312359"
(umask 077; cat > "$dir/game.conf" <<CONF
# Written by scripts/cdn.sh: the game talks to the content server on this machine.
# Only the content server's settings: give other files with more --config options.
audio_host = 127.0.0.1:$port
file_host = 127.0.0.1:$port
cdn_signing_key = $key
cdn_expiry_stamp = $stamp
extra_ca_file = $dir/cert.pem
CONF
)

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBEATWAY_TESTS=OFF -DBEATWAY_BENCH=OFF >/dev/null
cmake --build "$root/build" --target beatway-cdn beatway -- -j"$(nproc)"
echo "cdn.sh: serving $root/content/cdn on https://127.0.0.1:$port"
echo "cdn.sh: play with: scripts/run.sh --config $dir/game.conf --song 1007"
echo "cdn.sh: (add --config for scripts/rank.sh's game.conf to use both servers)"
# The key travels by the environment, never on the command line (where ps would show it).
BEATWAY_CDN_SIGNING_KEY="$key" exec "$root/build/server/beatway-cdn" --listen "127.0.0.1:$port" \
  --root "$root/content/cdn" --cert "$dir/cert.pem" --key "$dir/key.pem"
