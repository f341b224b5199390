#!/usr/bin/env bash
# Prints how long the project takes, so the figures stay in sight as units are added: for each
# target, the processor time (user + system, of every process it ran) and the wall time of a
# clean build and of running its tests, then the total and its share for each unit built.
#
# scripts/bench.sh [SECTION...] runs the sections named, by default all of them in this order:
#   i386, mipsel    a clean build of the target (what check.sh builds) and its tests
#   soak            the same for the soak build (i386-ubsan)
#   play            the game played by scripts/play.sh, timed and its instructions counted
# Builds go to build/bench/<target>, leaving build/<target> alone. A section is a function
# section_<name> listed in `sections`; it prints its lines and adds its processor seconds to the
# total with `counted`.
set -euo pipefail
cd "$(dirname "$0")/.."

sections=(i386 mipsel soak play)

total=0
# Runs a command with its output kept in a log; prints "<label>: P s processor, W s wall" and
# counts P into the total.
counted() {
  local label="$1" log="$2"
  shift 2
  local times TIMEFORMAT='%R %U %S'
  if ! times=$({ time "$@" >"$log" 2>&1; } 2>&1); then
    echo "$label failed: see $log" >&2
    exit 1
  fi
  read -r wall user sys <<<"$times"
  local processor
  processor=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.0f", u + s }')
  printf '%-24s %6s s processor %6.0f s wall\n' "$label:" "$processor" "$wall"
  total=$((total + processor))
}

# A clean build of one target and a run of all its tests.
build_and_test() {
  local target="$1" dir="build/bench/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  counted "$target build" "$dir.build.log" env BUILD_DIR="$dir" bash scripts/build.sh "$target"
  counted "$target tests" "$dir.test.log" \
    ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 900
}

section_i386() { build_and_test i386; }
section_mipsel() { build_and_test mipsel; }
section_soak() { build_and_test i386-ubsan; }

# play: the game played with no arguments (scripts/play.sh): its ticks, its seconds (best of
# three), and the guest instructions per tick of the stand-in (scriptrun and the C and C++
# libraries) and of the script modules. The instructions are counted over the play's first
# 10000 ticks (the log of the whole game would take an hour) with qemu's log of the blocks it
# translates and runs (-d in_asm,exec,nochain): each block run counts its instructions, and a
# block belongs to the modules when it lies where a *_scripts.so file was mapped (-strace). The
# count runs the play under the log, which takes a few minutes.
section_play() {
  bash scripts/build.sh i386 play >/dev/null
  local play=(qemu-i386 -L / build/i386/tools/scriptrun build/i386/modules/su_scripts.so su1
              --patient --quiet)
  echo "== play: ${play[*]:3}"
  local last best="" start end
  for _ in 1 2 3; do
    start=$(date +%s%N)
    last=$("${play[@]}" | tail -n 1)
    end=$(date +%s%N)
    if [ -z "$best" ] || [ $((end - start)) -lt "$best" ]; then best=$((end - start)); fi
  done
  local ticks=${last#play stops on tick }
  ticks=${ticks%%:*}
  echo "$last"
  echo "ticks: $ticks"
  echo "seconds (best of 3): $(awk -v ns="$best" 'BEGIN { printf "%.2f", ns / 1e9 }')"
  local counted=10000
  echo "instructions counted over ticks 1 to $counted:"
  qemu-i386 -L / -strace -d in_asm,exec,nochain -D /dev/stdout "${play[@]:3}" --ticks "$counted" \
    2>/dev/null | awk -v ticks="$counted" -f <(cat <<'AWK'
      function number(hex,   i, n) {
        n = 0
        for (i = 1; i <= length(hex); i++) n = n * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
        return n
      }
      # A module file opened, then the mapping that places it.
      /openat\(.*_scripts\.so"/ { opening = 1; next }
      opening && /mmap2\(NULL,/ && !/ANONYMOUS/ {
        split($0, args, ","); size = args[2]
        sub(/.*= 0x/, ""); base[++modules] = number($0); end[modules] = base[modules] + size
        opening = 0; next
      }
      /^IN:/ { inblock = 1; n = 0; next }
      inblock && /^0x/ { if (n++ == 0) pc = substr($1, 3, length($1) - 3); next }
      inblock { if (n) size_of[pc] = n; inblock = 0 }
      /^Trace/ { split($0, f, "/"); runs[f[2]]++ }
      END {
        for (pc in runs) {
          count = runs[pc] * (pc in size_of ? size_of[pc] : 1)
          at = number(pc); inModule = 0
          for (m = 1; m <= modules; m++) if (at >= base[m] && at < end[m]) inModule = 1
          if (inModule) mod += count; else standin += count
        }
        all = standin + mod
        printf "guest instructions per tick: %.0f (stand-in %.0f, %.0f%%; modules %.0f, %.0f%%)\n", \
               all / ticks, standin / ticks, 100 * standin / all, mod / ticks, 100 * mod / all
      }
AWK
)
}

[ $# -gt 0 ] || set -- "${sections[@]}"
for section in "$@"; do
  if ! declare -F "section_$section" >/dev/null; then
    echo "unknown section: $section (sections: ${sections[*]})" >&2
    exit 2
  fi
done
bash scripts/setup.sh
units=$(find areas -mindepth 2 -name '*.cpp' | wc -l)  # one source per unit
echo "$(nproc) cores, $units units built"
for section in "$@"; do
  "section_$section"
done
[ "$total" -eq 0 ] || printf '%-24s %6s s processor, %s s for each of %s units\n' "total:" \
  "$total" "$((total / units))" "$units"
