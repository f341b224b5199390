#!/usr/bin/env bash
# Sets up what a play needs, builds scriptrun and the modules of the i386 target (no tests) and
# plays a unit in the stand-in engine.
# With no arguments: the game played patiently from su1 as far as the built modules reach,
# quietly (the units entered, the chapter ends and where the play stops).
# Any arguments go to scriptrun (module paths are relative to build/i386/modules).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
bash scripts/build.sh i386 play >/dev/null
if [ $# -eq 0 ]; then
  if [ ! -f build/i386/modules/su_scripts.so ]; then
    echo "play stops on tick 0: su1 is not built yet (no module file su_scripts.so)"
    exit 0
  fi
  echo "The game from su1, its road only; every tick of it: scripts/play.sh su_scripts.so su1 --patient"
  set -- su_scripts.so su1 --patient --quiet
fi
module="$1"; shift
[ -f "$module" ] || module="build/i386/modules/$module"
exec qemu-i386 -L / build/i386/tools/scriptrun "$module" "$@"
