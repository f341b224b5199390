#!/usr/bin/env bash
# Configures and builds one 32-bit target (i386 or mipsel) under build/<target> (or BUILD_DIR);
# i386-ubsan is the soak build: i386 under UndefinedBehaviorSanitizer, with only what the soak
# needs. Further arguments name what to build (e.g. play: scriptrun and the modules); by default
# everything.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/build.sh i386|mipsel|i386-ubsan [BUILD_TARGET...]}"
shift
case "$target" in
  i386|mipsel) arch="$target"; options=() ;;
  i386-ubsan) arch=i386; options=(-DSCRIPT_SOAK=ON) ;;
  *) echo "unknown target: $target" >&2; exit 2 ;;
esac
dir="${BUILD_DIR:-build/$target}"
# The toolchain is read on the first configure only; later runs reuse the cache.
toolchain=()
[ -f "$dir/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="cmake/$arch.cmake")
cmake -S . -B "$dir" "${toolchain[@]}" "${options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build_targets=()
[ $# -eq 0 ] || build_targets=(--target "$@")
cmake --build "$dir" -j "$(nproc)" "${build_targets[@]}"
