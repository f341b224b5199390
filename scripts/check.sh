#!/usr/bin/env bash
# Sets up what is missing, builds both 32-bit targets and runs every test on each, then the soak
# of every unit in random worlds on the i386 build under UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
for target in i386 mipsel i386-ubsan; do
  echo "== $target"
  bash scripts/build.sh "$target"
  ctest --test-dir "build/$target" -j "$(nproc)" --output-on-failure --timeout 600
done
