#!/usr/bin/env bash
# Sets up what is missing, builds the i386 target and plays a unit in the stand-in engine.
# With no arguments: em3 played on its own, from its first tick to its hand-over to em99.
# Any arguments go to scriptrun (module paths are relative to build/i386/modules).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh i386 >/dev/null
if [ $# -eq 0 ]; then
  set -- em_scripts.so em3 --patient
fi
module="$1"; shift
[ -f "$module" ] || module="build/i386/modules/$module"
exec qemu-i386 -L / build/i386/tools/scriptrun "$module" "$@"
