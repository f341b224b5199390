#!/usr/bin/env bash
# Benchmarks, one section each: `scripts/bench.sh` runs every section, `scripts/bench.sh play`
# only those named. Each section is a function bench_NAME; seconds are wall-clock, best of three.
set -euo pipefail
cd "$(dirname "$0")/.."

# play: the game played with no arguments (scripts/play.sh): its ticks, its seconds, and the
# guest instructions per tick of the stand-in (scriptrun and the C and C++ libraries) and of the
# script modules. The instructions are counted over the whole play with qemu's log of the blocks
# it translates and runs (-d in_asm,exec,nochain): each block run counts its instructions, and a
# block belongs to the modules when it lies where a *_scripts.so file was mapped (-strace). The
# count runs the play under the log, which takes minutes.
bench_play() {
  bash scripts/setup.sh
  bash scripts/build.sh i386 >/dev/null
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
  qemu-i386 -L / -strace -d in_asm,exec,nochain -D /dev/stdout "${play[@]:3}" 2>/dev/null |
    awk -v ticks="$ticks" -f <(cat <<'AWK'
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

sections=("$@")
if [ ${#sections[@]} -eq 0 ]; then
  mapfile -t sections < <(declare -F | awk '$3 ~ /^bench_/ { print substr($3, 7) }')
fi
for section in "${sections[@]}"; do
  if ! declare -F "bench_$section" >/dev/null; then
    echo "bench: no section $section" >&2
    exit 2
  fi
  "bench_$section"
done
