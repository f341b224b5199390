#!/usr/bin/env bash
# Installs what the 32-bit builds and their emulated test runs need, only where it is missing;
# with the argument `play`, only what scripts/play.sh needs (the i386 build and its emulator).
# Safe to run again: a machine that has everything is left alone.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# The i386 build takes the 32-bit runtime libraries directly: g++-multilib conflicts with the
# mipsel cross compiler in Debian, and the i386 toolchain file finds the kernel headers itself.
packages=(cmake make g++ lib32stdc++-12-dev lib32gcc-12-dev libc6-dev-i386 linux-libc-dev qemu-user)
# The tests need GoogleTest, the mipsel target its cross compiler, and the soak build the 32-bit
# UndefinedBehaviorSanitizer runtime (lib32gcc-12-dev holds the link-time library, lib32ubsan1 the
# one loaded at run time).
[ "${1:-}" = play ] || packages+=(googletest g++-11-mipsel-linux-gnu lib32ubsan1)
for pkg in "${packages[@]}"; do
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
