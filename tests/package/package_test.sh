#!/usr/bin/env bash
# Packs the build tree into the Debian package, unpacks it into a scratch root
# (as dpkg would install it, without touching the system) and runs the
# installed game headless from there: it must find its own installed assets,
# not the source tree it was built from, and play 300 frames cleanly.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$(ls "$scratch"/out/beatway_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2 libsqlite3 libcurl fonts-noto-core; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/beatway usr/bin/beatway-cdn usr/bin/beatway-rank usr/share/beatway/assets/Scenes/Main.json \
  usr/share/applications/beatway.desktop usr/share/doc/beatway/copyright usr/share/man/man6/beatway.6 \
  usr/share/icons/hicolor/64x64/apps/beatway.png usr/share/icons/hicolor/128x128/apps/beatway.png \
  usr/share/icons/hicolor/256x256/apps/beatway.png; do
  [ -e "$root/$f" ] || fail "the package has no $f"
done
grep -q "autoplay" "$root/usr/share/man/man6/beatway.6" || fail "the manual page does not hold the options"
grep -q "MIT License" "$root/usr/share/doc/beatway/copyright" || fail "copyright lacks the licence"

env -u BEATWAY_ASSETS "$root/usr/bin/beatway" --headless --frames 300 --data-dir "$scratch/data" \
  --log "$scratch/run.log" >/dev/null 2>&1 || fail "the installed game exited with $?"
grep -q "Engine: assets from $root/usr/share/beatway/assets" "$scratch/run.log" ||
  fail "the installed game did not use its installed assets: $(grep 'assets from' "$scratch/run.log")"
if grep -q "Resources: missing" "$scratch/run.log"; then fail "$(grep 'Resources: missing' "$scratch/run.log" | head -3)"; fi
echo "package ok: $(basename "$deb"), $(du -h "$deb" | cut -f1)"
