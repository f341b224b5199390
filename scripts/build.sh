#!/usr/bin/env bash
# Configures and builds one 32-bit target (i386 or mipsel) under build/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/build.sh i386|mipsel}"
case "$target" in i386|mipsel) ;; *) echo "unknown target: $target" >&2; exit 2 ;; esac
# The toolchain is read on the first configure only; later runs reuse the cache.
toolchain=()
[ -f "build/$target/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="cmake/$target.cmake")
cmake -S . -B "build/$target" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "build/$target" -j "$(nproc)"
