#!/usr/bin/env bash
# Idle cost of a game in a real window: starts the program under Xvfb, lets it
# settle, then reads its CPU time and resident memory over a measuring span.
#   bench/idle_window.sh <program> [seconds]
# Prints the share of one core used while idle and the resident set size.
set -euo pipefail
program=$1
span=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1200x24" "$0" "$@"
fi
"$program" --quiet &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
start=$(date +%s.%N)
sleep "$span"
after=$(cpu)
end=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" -v r="$rss" -v th="$threads" \
  'BEGIN { printf "idle cpu: %.1f %% of a core; rss: %.1f MB; threads: %d\n", 100 * (a - b) / t / (e - s), r / 1024, th }'
