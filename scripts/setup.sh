#!/usr/bin/env bash
# Installs what the 32-bit builds and their emulated test runs need, only where it is missing.
# Safe to run again: a machine that has everything is left alone.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# The i386 build takes the 32-bit runtime libraries directly: g++-multilib conflicts with the
# mipsel cross compiler in Debian, and the i386 toolchain file finds the kernel headers itself.
for pkg in cmake make g++ lib32stdc++-12-dev libc6-dev-i386 linux-libc-dev \
           g++-11-mipsel-linux-gnu qemu-user googletest; do
  have_pkg "$pkg" || need+=("$pkg")
done

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # One at a time: apt resolves the 32-bit and the cross packages more reliably apart.
  for pkg in "${need[@]}"; do
    $SUDO apt-get install -y -qq --no-install-recommends "$pkg" >/dev/null
  done
fi
