#!/usr/bin/env bash
# Prints how long the project takes, so the figures stay in sight as units are added: for each
# target, the processor time (user + system, of every process it ran) and the wall time of a
# clean build and of running its tests, then the total and its share for each unit built.
#
# scripts/bench.sh [SECTION...] runs the sections named, by default all of them in this order:
#   i386, mipsel    a clean build of the target (what check.sh builds) and its tests
#   soak            the same for the soak build (i386-ubsan)
# Builds go to build/bench/<target>, leaving build/<target> alone. A section is a function
# section_<name> listed in `sections`; it prints its lines and adds its processor seconds to the
# total with `counted`.
set -euo pipefail
cd "$(dirname "$0")/.."

sections=(i386 mipsel soak)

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
printf '%-24s %6s s processor, %s s for each of %s units\n' "total:" "$total" \
  "$((total / units))" "$units"
