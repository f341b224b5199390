#!/usr/bin/env bash
# Installs what the 32-bit builds and their emulated test runs need, only where it is missing.
# Safe to run again: a machine that has everything is left alone.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in cmake make g++ g++-multilib g++-11-mipsel-linux-gnu qemu-user googletest; do
  have_pkg "$pkg" || need+=("$pkg")
done

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # One package at a time: apt cannot resolve the multilib and mipsel cross packages in one go.
  for pkg in "${need[@]}"; do
    $SUDO apt-get install -y -qq --no-install-recommends "$pkg" >/dev/null
  done
fi
