#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when missing.
# Usage: scripts/deps.sh [run|test|package]
set -euo pipefail
mode="${1:-test}"
run_pkgs=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libepoxy-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libgl1-mesa-dri fonts-noto-core fonts-noto-cjk
  libgtest-dev libbenchmark-dev libmpg123-dev libcurl4-openssl-dev openssl libhiredis-dev libcpp-httplib-dev)
# redis-server for the leaderboard tests and benchmark (they start their own), redis-tools for redis-benchmark.
test_pkgs=(xvfb xauth clang clang-format clang-tidy redis-server redis-tools)
# help2man writes the manual page from --help; dpkg-dev (dpkg-shlibdeps) finds the package's dependencies.
package_pkgs=(help2man dpkg-dev file)
pkgs=("${run_pkgs[@]}")
[ "$mode" = test ] && pkgs+=("${test_pkgs[@]}" "${package_pkgs[@]}")
[ "$mode" = package ] && pkgs+=("${package_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
